/*
 * Database stores these numbers in its control member, so keep them.
 */
#pragma once

enum class ControllVersion { OneHand = 0, TwoHand = 1 };
