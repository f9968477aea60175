// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace platform {
class SettingsStore;
} // namespace platform

namespace markbench {

// The four recent files over the settings store's "RecentFiles" section. The
// File menus follow it: a new menu starts from shown(), and each refresh
// signals the entries that changed.
class RecentFiles : public QObject
{
    Q_OBJECT
public:
    explicit RecentFiles(platform::SettingsStore &settings, QObject *parent = nullptr);

    // After a file was opened or Save As chose a name.
    void RememberRecentFile(const QString &path);
    // Files opened together (the command line, a drop): the list ends as
    // RememberRecentFile for each in turn leaves it, with one write.
    void RememberRecentFiles(const QStringList &paths);
    // Whether the path (letter case counts) is among the entries last shown.
    bool IsRecentFile(const QString &path) const;
    void PushRecentFile(const QString &path);
    // Shows the stored list again; with no "Recent0" the menus keep what they show.
    void RefreshRecentMenus();

    // What the menus show now ("" where nothing was shown yet).
    const std::array<QString, 4> &shown() const { return shown_; }

signals:
    // Entry index (0 newest) now shows path.
    void entryShown(int index, const QString &path);

private:
    platform::SettingsStore &settings_;
    std::array<QString, 4> shown_;
};

} // namespace markbench
