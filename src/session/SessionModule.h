/*
 * Declares the one call that registers the session's component types.
 */
#pragma once

void RegisterSessionComponents();
