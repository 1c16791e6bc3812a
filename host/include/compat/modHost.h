// SPDX-License-Identifier: MIT
// The former name of <persiandate/modHost.h>, kept for this version.
#pragma once
#include <persiandate/modHost.h>
