#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
class FieldReader;
}  // namespace eng
class GameManager;

// A duel-scene sound that follows the duel controller's volume every frame.
class Sound : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> source;  // this object's own source when not given

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 protected:
  eng::Ref<GameManager> gameManager;
};
