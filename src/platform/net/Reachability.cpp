/*
 * Asks the settings anew on each call and keeps no cached answer.
 */
#include "platform/net/Reachability.h"

#include "platform/core/Settings.h"

namespace eng {

bool Reachability::IsReachable() {
  return !Settings::Main().GetBool("offline", false);
}

}  // namespace eng
