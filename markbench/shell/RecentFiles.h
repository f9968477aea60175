#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace platform {
class SettingsStore;
} // namespace platform

namespace markbench {

// The four recent files over the settings store's "RecentFiles" section. The
// File menus follow it: each refresh signals every entry it shows.
class RecentFiles : public QObject
{
    Q_OBJECT
public:
    explicit RecentFiles(platform::SettingsStore &settings, QObject *parent = nullptr);

    // After a file was opened or Save As chose a name.
    void RememberRecentFile(const QString &path);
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
