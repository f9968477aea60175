#pragma once

class frmMain;

// The Tools menu commands of the main and document windows; each shows its
// dialog modally over the main window.
void showDuplicateTagFinder(frmMain &main);
void showJumpStart(frmMain &main);
void showTagStripper(frmMain &main);
