#pragma once

#include "tools/corvan-tool/Commands.h"

// check-expr TEXT: prints 0 when the expression is accepted, 1 when not.
int RunCheckExpr(CommandArgs args);

// eval-expr TEXT [SLOT=VALUE ...]: prints the expression's value with the
// given variable slots set and every other variable 0.
int RunEvalExpr(CommandArgs args);
