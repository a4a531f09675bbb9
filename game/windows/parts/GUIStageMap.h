#pragma once

#include "engine/core/Math.h"
#include "engine/core/Types.h"

#include <string>
#include <vector>

namespace Halvard {
class Engine;
}

namespace GameFramework {
class LevelManagerBase;
}

namespace Tamrisk {

// The stage map file, "data\ui\map\map.gmf" ("GFGMF" 100): the points of
// the way through every stage in map order, each numbered with the level it
// stands for. A check point opens the next stage; every other point is the
// next level of the current stage.
class GUIStageMap {
public:
    static constexpr const char* kPath = "data\\ui\\map\\map.gmf";

    enum Kind : Halvard::u32 { kStart, kFinish, kCheckPoint, kPathPoint, kKindCount };

    struct Element {
        Halvard::u32 kind = kPathPoint;
        // Places the element's model on the 800 x 600 interface.
        Halvard::Matrix4 placement{};
        Halvard::u32 stage = 0;
        Halvard::u32 level = 0;
    };

    // Reads the file through the data folder. Throws FileError naming the
    // file when it is missing, its header is wrong, its count does not fit
    // the bytes, or an element has a kind above kPathPoint.
    GUIStageMap(Halvard::Engine* engine, const std::string& path = kPath);

    const std::vector<Element>& GetElements() const { return elements_; }

    // A warning naming both files and their counts when the list holds
    // levels the map has no point for (the list edited after the map was
    // built); empty when every listed level has one. Such a level cannot be
    // chosen on the map, though finishing the one before still leads to it.
    std::string DescribeLevelsWithoutPoint(const GameFramework::LevelManagerBase& levels) const;

private:
    std::string path_;
    std::vector<Element> elements_;
};

} // namespace Tamrisk
