// The game's entry point; everything else lives in the core library.
#include "app/Game.h"

int main(int argc, char** argv) {
  return plinkastrovenor::app::runGame(argc, argv);
}
