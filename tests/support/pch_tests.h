#pragma once
// Precompiled once for the test support library and reused by every test
// program: the forms' headers and GoogleTest, which every test file parses.
#include "pch_forms.h"
#include <gtest/gtest.h>
