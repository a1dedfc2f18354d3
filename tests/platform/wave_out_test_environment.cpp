/*
 * Registers the Qt application environment with GoogleTest during static initialisation, before
 * main starts.
 */
#include <gtest/gtest.h>

#include "tests/platform/wave_out_test_support.h"

namespace {
const auto* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new wave_out_test::QtApplicationEnvironment);
}  // namespace
