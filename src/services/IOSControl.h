#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// One for the whole app (later copies remove themselves): shows a short message on its "Message"
// label for a second.
class IOSControl : public eng::Component {
 public:
  static inline eng::Ref<IOSControl> instance;

  void ShowMessage(const std::string& msg);

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  int hide_ = 0;
};
