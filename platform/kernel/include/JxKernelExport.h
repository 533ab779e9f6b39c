/*
 * Gives marked kernel declarations default visibility, so they stay exported under
 * -fvisibility=hidden.
 */
#pragma once
#ifdef JXKERNEL_BUILD
#  define JXKERNEL_API __attribute__((visibility("default")))
#else
#  define JXKERNEL_API __attribute__((visibility("default")))
#endif
