/*
 * Picks a layout path by index and has ObjectTemplate build the popup.
 */
#include "services/RateGameCallColtrol.h"

#include "platform/core/ObjectTemplate.h"

eng::GameObject* RateGameCallColtrol::CallRate(int index, eng::GameObject* parent) {
  return eng::ObjectTemplate::Instantiate(index == 1 ? kHorizontal : kVertical, parent);
}
