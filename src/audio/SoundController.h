#pragma once
// A utility, not on any scene object: starts or stops the sound of the active object with a given
// name. There is one, made on first use of Inst().

#include <memory>
#include <string>

namespace bakery {

class World;

class SoundController {
public:
    static SoundController& Inst();

    // Starts the named object's audio source unless it is playing already (it is not restarted).
    void SoundPlaying(World& world, const std::string& SName);
    // Stops the named object's audio source if it is playing.
    void SoundStop(World& world, const std::string& SName);

private:
    SoundController() = default;
    static std::unique_ptr<SoundController> inst;
};

}  // namespace bakery
