/*
 * Fills a palette drawer's list from PaletteDrawerTable, one item per kind with its display name
 * and its three state icons; a drawer index outside the table adds nothing.
 */
#include "editor/PaletteItems.h"

#include "editor/DrawerListCtrl.h"
#include "editor/PaletteTables.h"
#include "program/BlockKinds.h"

void AddKindItems(CDrawerListCtrl& list, int drawer) {
  if (drawer < 0 || drawer >= kPaletteDrawerCount) return;
  for (std::int32_t kind : PaletteDrawerTable[static_cast<std::size_t>(drawer)].kinds) {
    const std::string_view name = GetBlockDisplayName(kind);
    list.AddItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), KindIconNames(kind));
  }
}
