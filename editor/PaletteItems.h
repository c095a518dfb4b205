#pragma once

class CDrawerListCtrl;

// Fills a drawer's list with the blocks PaletteDrawerTable gives it: each
// kind's display name with its three icons.
void AddKindItems(CDrawerListCtrl& list, int drawer);
