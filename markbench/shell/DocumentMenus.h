#pragma once

class frmDoc;

// Fill a document window's Edit, Search and Window menus with their items.
void buildEditMenu(frmDoc &window);
void buildSearchMenu(frmDoc &window);
void buildWindowMenu(frmDoc &window);
