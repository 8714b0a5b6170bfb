// The engine's board cell for code that also uses Win32: <windows.h> brings rpcndr.h, which
// defines `hyper` as a type, and the cell has a field of that name. So <windows.h> comes first
// and the macro goes before the cell is declared; include this instead of engine/Board.h.
#pragma once

#include "imaging/PlatformTypes.h"

#ifdef hyper
#undef hyper
#endif

#include "engine/Board.h"
