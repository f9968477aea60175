#pragma once

#include <QString>

class frmMain;

void RememberRecentFile(frmMain &main, const QString &path);
bool IsRecentFile(const frmMain &main, const QString &path);
void PushRecentFile(frmMain &main, const QString &path);
void RefreshRecentMenus(frmMain &main);
