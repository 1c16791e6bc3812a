// SPDX-License-Identifier: MIT
// The former name of <persiandate/version.h>, kept for this version.
#pragma once
#include <persiandate/version.h>
