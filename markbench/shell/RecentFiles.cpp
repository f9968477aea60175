#include "markbench/shell/RecentFiles.h"

#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "platform/SettingsStore.h"

#include <QAction>

namespace {

const QString kSection = QStringLiteral("RecentFiles");

QString recentKey(int i)
{
    return QStringLiteral("Recent") + QString::number(i);
}

// The caption shows the plain path; "&" is doubled so it is not taken for an
// access key. The item's data keeps the path itself.
void showRecent(QAction *sep, const std::array<QAction *, 4> &items, int i, const QString &path)
{
    sep->setVisible(true);
    QString caption = path;
    caption.replace(u'&', QStringLiteral("&&"));
    items[i]->setText(caption);
    items[i]->setData(path);
    items[i]->setVisible(true);
}

} // namespace

void RememberRecentFile(frmMain &main, const QString &path)
{
    // Another workbench may have changed the stored list since this one last
    // showed it: the menus are brought up to date before they are asked.
    RefreshRecentMenus(main);
    if (!IsRecentFile(main, path))
        PushRecentFile(main, path);
    RefreshRecentMenus(main);
}

bool IsRecentFile(const frmMain &main, const QString &path)
{
    for (const QAction *item : main.mnurecent) {
        if (item->data().toString() == path)
            return true;
    }
    return false;
}

void PushRecentFile(frmMain &main, const QString &path)
{
    platform::SettingsStore &settings = main.settings();
    for (int i = 2; i >= 0; --i) {
        const QString value = settings.read(kSection, recentKey(i));
        if (!value.isEmpty())
            settings.write(kSection, recentKey(i + 1), value);
    }
    settings.write(kSection, recentKey(0), path);
    settings.flush();
}

void RefreshRecentMenus(frmMain &main)
{
    platform::SettingsStore &settings = main.settings();
    // Read what is stored now, not this process's copy of it.
    settings.flush();
    if (settings.read(kSection, recentKey(0)).isEmpty())
        return;
    const auto values = settings.readSection(kSection);
    const QList<frmDoc *> documents = main.liveDocuments();
    for (int i = 0; i < values.size() && i < 4; ++i) {
        const QString &path = values[i].second;
        showRecent(main.sep, main.mnurecent, i, path);
        for (frmDoc *document : documents)
            showRecent(document->sep, document->mnurecent, i, path);
    }
}
