#pragma once
// Part of every test source (the test_support target puts it there): printers for the
// platform's value types and names for the rows of a table.

#include "tests/support/printers.h"
#include "tests/support/row_names.h"
