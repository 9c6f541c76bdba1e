#pragma once
#include "platform/core/Component.h"

// "LOADING." to "LOADING..." and round again, every quarter second, on the label beside it.
class TextLoading : public eng::Component {
 public:
  void OnActivated() override;
};
