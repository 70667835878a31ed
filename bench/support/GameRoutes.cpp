// Linked into every benchmark: every route is installed before main, as Game::Init installs them
// in the game, so the registry gets the game's systems wherever a benchmark first reaches it and
// level loads their effects.
#include "game/Routes.h"

namespace {

struct GameRoutes {
    GameRoutes() { Engine::InstallRoutes(); }
} const gameRoutes;

}  // namespace
