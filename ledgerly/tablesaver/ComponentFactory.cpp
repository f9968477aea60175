// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/ComponentFactory.h"

#include "ledgerly/tablesaver/TableSaver.h"

#include <QHash>

namespace tablesaver {

namespace {

// Keeps a map from lower-cased identifiers to creator functions, with TableSaver entered on first
// use, and lower-cases the identifier in each lookup and change so that letter case does not
// matter.
QHash<QString, ComponentCreator> &registry()
{
    static QHash<QString, ComponentCreator> classes = {
        {QString::fromUtf16(kTableSaverProgId).toLower(),
         [] { return std::make_unique<TableSaver>(); }},
    };
    return classes;
}

} // namespace

std::unique_ptr<TableSaver> createObject(const QString &progId)
{
    const ComponentCreator creator = registry().value(progId.toLower());
    return creator ? creator() : nullptr;
}

ComponentCreator registerClass(const QString &progId, ComponentCreator creator)
{
    ComponentCreator previous = registry().value(progId.toLower());
    // An empty creator removes the entry, so handing back the creator returned earlier restores
    // the former state even when nothing was registered.
    if (creator)
        registry().insert(progId.toLower(), std::move(creator));
    else
        registry().remove(progId.toLower());
    return previous;
}

} // namespace tablesaver
