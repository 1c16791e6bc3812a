// SPDX-License-Identifier: MIT
// The consumer's own "calendar" library, unrelated to PersianDate's.
int daysInWeek() {
    return 7;
}
