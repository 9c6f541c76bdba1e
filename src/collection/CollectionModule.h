/*
 * Declares the call that registers the collection's components by name.
 */
#pragma once

void RegisterCollectionComponents();
