// Shared by the files that hold the grammar's construct functions.
#pragma once

#include "grammar_parser.h"

// Every construct function begins with ENTER(): past the nesting limit the construct fails and
// the statement is reported as nested too deep.
#define ENTER()                 \
  DepthScope depthScope_(this); \
  if (!depthScope_.ok) return false
