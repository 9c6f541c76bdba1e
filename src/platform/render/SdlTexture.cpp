/*
 * Destroys the SDL texture only while its renderer's life token is unexpired.
 */
#include "platform/render/SdlTexture.h"

#include <SDL2/SDL.h>

namespace eng {

SdlTexture::~SdlTexture() {
  if (!rendererLife_.expired()) SDL_DestroyTexture(texture_);
}

}  // namespace eng
