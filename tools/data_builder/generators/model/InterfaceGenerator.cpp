/*
 * Makes the interface's data: frame-animated square and slide models, the check on the window
 * descriptions, and the textures, models, particle systems and JPEG pictures of the interface and
 * map recipes. FrameGrid::Cell finds a frame's cell in a picture laid out as a grid, and
 * FramedSquare uses it to give each frame of a unit square its own texture coordinates. Slide
 * moves a small speck along a curve to the origin over its frames. GenerateInterface first runs
 * the count check, so the build stops before anything is added.
 */
#include "gui_tools/DataBounds.h"
#include "tools/data_builder/DataSet.h"
#include "tools/data_builder/generators/image/InterfaceMapPictures.h"
#include "tools/data_builder/generators/model/InterfaceRecipe.h"
#include "tools/data_builder/generators/image/PixmapFiles.h"
#include "tools/data_builder/generators/model/VisualGenerator.h"

#include <stdexcept>
#include <vector>

namespace Tools {

namespace {

constexpr Float3 kFacing{0.0f, 0.0f, 1.0f};
// Half the side of the speck that carries an animator: small enough never
// to move its box's centre off the point.
constexpr float kSpeck = 0.5f;

constexpr const char* kWindowsFolder = "data\\ui\\windows\\";

} // namespace

DrawArea FrameGrid::Cell(std::uint32_t frame, const Point& units) const
{
    // Frames run left to right, then row by row from the top. The row is flipped because y counts
    // up from the bottom. With 4 columns and 2 rows, frame 5 is column 1, row 1, so it lands at x
    // = cellWidth, y = 0; frame 0 lands at y = cellHeight.
    const std::uint32_t column = frame % columns;
    const std::uint32_t row = frame / columns;
    return {column * cellWidth, (rows - 1 - row) * cellHeight, cellWidth, cellHeight, units};
}

// Frame-major vertices of one square; the texture's v runs up the picture
// from its bottom row, as the engine keeps pictures.
ModelFileData FramedSquare(const FrameGrid& grid, std::uint32_t frameCount)
{
    // Zero frames, or more frames than the grid has cells, would give a model with no frames or a
    // cell outside the picture.
    if (frameCount == 0 || frameCount > grid.columns * grid.rows)
        throw std::runtime_error(std::to_string(frameCount) + " frames in a grid of " +
                                 std::to_string(grid.columns * grid.rows) + " cells");
    ModelFileData data;
    data.flags = kModelVertexAnimated | kModelTriangleList;
    data.frameCount = frameCount;
    data.vertexCount = 4;
    data.indices = {0, 1, 2, 2, 3, 0};
    const auto width = static_cast<float>(grid.Width());
    const auto height = static_cast<float>(grid.Height());
    for (std::uint32_t frame = 0; frame < frameCount; ++frame) {
        const DrawArea cell = grid.Cell(frame, {1.0f, 1.0f});
        // The half-pixel inset keeps sampling on the cell's own pixel centres. For a 256-wide
        // picture and a 64-wide cell at x = 64, u runs from 64.5/256 to 127.5/256.
        const float u0 = (static_cast<float>(cell.x) + 0.5f) / width;
        const float u1 = (static_cast<float>(cell.x + cell.width) - 0.5f) / width;
        const float v0 = (static_cast<float>(cell.y) + 0.5f) / height;
        const float v1 = (static_cast<float>(cell.y + cell.height) - 0.5f) / height;
        // Each frame adds its own four corners in the same order, so indices 0..3 with vertexCount
        // 4 cover the square's two triangles in every frame.
        data.vertices.push_back({{0.0f, 0.0f, 0.0f}, kFacing, u0, v0});
        data.vertices.push_back({{1.0f, 0.0f, 0.0f}, kFacing, u1, v0});
        data.vertices.push_back({{1.0f, 1.0f, 0.0f}, kFacing, u1, v1});
        data.vertices.push_back({{0.0f, 1.0f, 0.0f}, kFacing, u0, v1});
        data.bounds.push_back({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    }
    return data;
}

ModelFileData Slide(const Point& offset, std::uint32_t frameCount, float speed)
{
    // Below two frames, frameCount - 1 would be zero and t would divide by it.
    if (frameCount < 2)
        throw std::runtime_error("a slide needs two frames at least");
    ModelFileData data;
    data.flags = kModelVertexAnimated | kModelTriangleList;
    data.frameCount = frameCount;
    data.speed = speed;
    data.vertexCount = 3;
    data.indices = {0, 1, 2};
    for (std::uint32_t frame = 0; frame < frameCount; ++frame) {
        const float t = static_cast<float>(frame) / static_cast<float>(frameCount - 1);
        // The (1 - t)² falloff moves the speck from offset to the origin, slowing as it nears.
        // With 3 frames, t is 0, 0.5 and 1, so left is 1, 0.25 and 0.
        const float left = (1.0f - t) * (1.0f - t);
        const float x = offset[0] * left;
        const float y = offset[1] * left;
        data.vertices.push_back({{x - kSpeck, y - kSpeck, 0.0f}, kFacing, 0.0f, 0.0f});
        data.vertices.push_back({{x + kSpeck, y - kSpeck, 0.0f}, kFacing, 1.0f, 0.0f});
        data.vertices.push_back({{x, y + kSpeck, 0.0f}, kFacing, 0.5f, 1.0f});
        // The box spans x ± kSpeck and y ± kSpeck, the triangle's own extent, so its centre stays
        // on (x, y).
        data.bounds.push_back({{x - kSpeck, y - kSpeck, 0.0f}, {x + kSpeck, y + kSpeck, 0.0f}});
    }
    return data;
}

// The game stops at its start on a folder beyond the bound, naming it.
void CheckWindowDescriptionCount(const DataSet& set)
{
    const std::string folder = kWindowsFolder;
    std::size_t count = 0;
    // Names with the folder as a prefix sort together from lower_bound, so the walk stops at the
    // first name that lacks it.
    for (auto file = set.GetFiles().lower_bound(folder);
         file != set.GetFiles().end() && file->first.rfind(folder, 0) == 0; ++file) {
        const std::string name = file->first.substr(folder.size());
        // Only files directly in the folder count. The name must be longer than ".xml" alone:
        // "main.xml" counts, but "sub\a.xml" and ".xml" do not.
        if (name.find('\\') == std::string::npos && name.size() > 4 && name.ends_with(".xml"))
            ++count;
    }
    if (count > GUITools::DataBounds::kMostDescriptionFiles)
        throw std::runtime_error(folder + " holds " + std::to_string(count) +
                                 " window descriptions, more than the " +
                                 std::to_string(GUITools::DataBounds::kMostDescriptionFiles) + " the game reads");
}

void GenerateInterface(DataSet& set)
{
    CheckWindowDescriptionCount(set);
    // Textures and models of the interface and the map are added together, followed by particle
    // systems and then JPEG pictures.
    for (const TextureRecipe& recipe : Joined(InterfaceTextureRecipes(), MapTextureRecipes()))
        AddTexture(set, recipe);
    for (const MeshModelRecipe& recipe : Joined(InterfaceModelRecipes(), MapModelRecipes()))
        AddMeshModel(set, recipe);
    for (const ParticleRecipe& recipe : InterfaceParticleRecipes())
        AddParticleSystemWithShader(set, recipe);
    for (const JpegRecipe& recipe : InterfaceJpegRecipes()) {
        const Pixmap picture = recipe.paint();
        // Recipes with alpha go through PixmapAlphaToJpeg. The others go through PixmapToJpeg with
        // 92.
        set.Add(recipe.path, recipe.alpha ? PixmapAlphaToJpeg(picture) : PixmapToJpeg(picture, 92));
    }
}

} // namespace Tools
