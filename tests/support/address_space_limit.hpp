#pragma once

#include <gtest/gtest.h>

// Skips a test that holds the program to an address space with `ulimit -v`
// where that cannot be done: on Windows, which has no ulimit, and under a
// sanitizer, whose shadow memory alone would exceed the limit.
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
#define TEST_SUPPORT_ADDRESS_SPACE_CAN_BE_LIMITED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_SUPPORT_ADDRESS_SPACE_CAN_BE_LIMITED 0
#endif
#endif
#ifndef TEST_SUPPORT_ADDRESS_SPACE_CAN_BE_LIMITED
#define TEST_SUPPORT_ADDRESS_SPACE_CAN_BE_LIMITED 1
#endif

#if TEST_SUPPORT_ADDRESS_SPACE_CAN_BE_LIMITED
#define SKIP_UNLESS_ADDRESS_SPACE_CAN_BE_LIMITED() static_cast<void>(0)
#else
#define SKIP_UNLESS_ADDRESS_SPACE_CAN_BE_LIMITED() \
    GTEST_SKIP() << "limits the address space with ulimit, which a sanitizer's shadow memory would exceed"
#endif
