// SPDX-License-Identifier: MIT
// The former name of <persiandate/modPersianDate.h>, kept for this version.
#pragma once
#include <persiandate/modPersianDate.h>
