// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tablesaver {

class TableSaver;

inline constexpr char16_t kTableSaverProgId[] = u"TableSaverLib.TableSaver";

using ComponentCreator = std::function<std::unique_ptr<TableSaver>()>;

// Creates the component registered under a programmatic identifier (any
// letter case); nullptr for an identifier nothing is registered under.
std::unique_ptr<TableSaver> createObject(const QString &progId);
// Registers a class under an identifier, replacing what was there, and
// returns the creator it replaced (empty if none).
ComponentCreator registerClass(const QString &progId, ComponentCreator creator);

} // namespace tablesaver
