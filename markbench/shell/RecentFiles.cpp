// SPDX-License-Identifier: MIT
#include "markbench/shell/RecentFiles.h"

#include "platform/core/SettingsStore.h"

#include <algorithm>

namespace markbench {

namespace {

const QString kSection = QStringLiteral("RecentFiles");

QString recentKey(int i)
{
    return QStringLiteral("Recent") + QString::number(i);
}

} // namespace

RecentFiles::RecentFiles(platform::SettingsStore &settings, QObject *parent)
    : QObject(parent), settings_(settings)
{
}

void RecentFiles::RememberRecentFile(const QString &path)
{
    // Another workbench may have changed the stored list since this one last
    // showed it: the menus are brought up to date before they are asked.
    RefreshRecentMenus();
    if (!IsRecentFile(path))
        PushRecentFile(path);
    RefreshRecentMenus();
}

bool RecentFiles::IsRecentFile(const QString &path) const
{
    return std::find(shown_.begin(), shown_.end(), path) != shown_.end();
}

void RecentFiles::PushRecentFile(const QString &path)
{
    for (int i = 2; i >= 0; --i) {
        const QString value = settings_.read(kSection, recentKey(i));
        if (!value.isEmpty())
            settings_.write(kSection, recentKey(i + 1), value);
    }
    settings_.write(kSection, recentKey(0), path);
    settings_.flush();
}

void RecentFiles::RefreshRecentMenus()
{
    // Read what is stored now, not this process's copy of it.
    settings_.flush();
    if (settings_.read(kSection, recentKey(0)).isEmpty())
        return;
    const auto values = settings_.readSection(kSection);
    for (int i = 0; i < values.size() && i < 4; ++i) {
        // Every menu shows shown_ already (a new one takes it when it is made),
        // so only a changed entry is sent: a refresh per new window stays
        // cheap however many windows there are.
        if (shown_[std::size_t(i)] == values[i].second)
            continue;
        shown_[std::size_t(i)] = values[i].second;
        emit entryShown(i, values[i].second);
    }
}

void RecentFiles::RememberRecentFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    RefreshRecentMenus();
    // The list as RememberRecentFile would leave it after each path in turn,
    // written to the store once.
    std::array<QString, 4> stored;
    for (int i = 0; i < 4; ++i)
        stored[std::size_t(i)] = settings_.read(kSection, recentKey(i));
    std::array<QString, 4> listed = shown_;
    bool pushed = false;
    for (const QString &path : paths) {
        if (std::find(listed.begin(), listed.end(), path) != listed.end())
            continue;
        for (int i = 2; i >= 0; --i) {
            if (!stored[std::size_t(i)].isEmpty())
                stored[std::size_t(i + 1)] = stored[std::size_t(i)];
        }
        stored[0] = path;
        for (std::size_t i = 0; i < 4; ++i) {
            if (!stored[i].isEmpty())
                listed[i] = stored[i];
        }
        pushed = true;
    }
    if (pushed) {
        for (int i = 0; i < 4; ++i) {
            if (!stored[std::size_t(i)].isEmpty())
                settings_.write(kSection, recentKey(i), stored[std::size_t(i)]);
        }
        settings_.flush();
    }
    RefreshRecentMenus();
}

} // namespace markbench
