// The whole game's resources loaded in process, as start-up loads them.
#pragma once

namespace plinktest {

// Level 1 from seed 5489, no audio device (the game runs silently), the
// resources of start-up, and controls that see no key held. Prints nothing.
void startWholeGame();

}  // namespace plinktest
