// Anchor of the game library; the game's components register themselves from their own sources.
namespace crepe {
int GameModuleAnchor() {
    return 0;
}
} // namespace crepe
