#pragma once

namespace eng {

// Whether the device reports any network. The desktop has no cheap, honest probe, so it reports
// reachable unless the `offline` setting is true; requests that then fail say so themselves.
class Reachability {
 public:
  static bool IsReachable();
};

}  // namespace eng
