/*
 * Only names the awaited event, which a stuck message would quote.
 */
#include "app/autoplay/PreparationPlayer.h"

namespace crepe::autoplay {

void PreparationPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the crepe to land on the plate");
}

} // namespace crepe::autoplay
