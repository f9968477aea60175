#include "markbench/shell/RecentFiles.h"

#include "platform/SettingsStore.h"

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
        shown_[std::size_t(i)] = values[i].second;
        emit entryShown(i, values[i].second);
    }
}

} // namespace markbench
