/*
 * Loads a bitmap font's glyph table from a versioned binary file and batches its characters as
 * textured quads into one model per font. The constructor makes the model first, filling its index
 * buffer once for every quad, and then reads the glyphs. Print lays text out along an angle and
 * writes quads through a vertex buffer that is locked on the first quad of a frame. EndFrame
 * releases that buffer and resets the count, so the next frame starts again at quad 0. A depth
 * copy shares its source's glyphs, takes the source's sizes at each Print, and gets a model copied
 * from the source's.
 */
#include "engine/gui/GUIFont.h"

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PathUtils.h"
#include "engine/core/VersionedHeader.h"
#include "engine/gui/GUITextMeasure.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelManager.h"
#include "engine/render/VertexBuffer.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <vector>

namespace Halvard {

namespace {

constexpr u32 kFileVersion = 201;
constexpr VersionedHeader::Format kFormat{"HVFNT", kFileVersion, kFileVersion};
// Each record is a 16-bit character followed by five 32-bit floats (u, v, uSize, vSize, width): 2
// + 5 × 4 = 22 bytes, all little-endian.
constexpr u32 kGlyphRecordSize = 22;
// The batch's vertex layout: nine floats, the colour packed among them.
constexpr u32 kBatchFormat = 2395177;
constexpr u32 kQuadVertices = 4;
constexpr u32 kQuadIndices = 6;

Glyph DecodeGlyph(const u8* record)
{
    Glyph glyph;
    glyph.u = ReadLittleEndianFloat(record + 2);
    glyph.v = ReadLittleEndianFloat(record + 6);
    glyph.uSize = ReadLittleEndianFloat(record + 10);
    glyph.vSize = ReadLittleEndianFloat(record + 14);
    glyph.width = ReadLittleEndianFloat(record + 18);
    return glyph;
}

// Two triangles per quad over its four corners, 0-1-2 and 2-1-3; quad 2 uses vertices 8 to 11 as
// 8, 9, 10, 10, 9, 11. The table never changes, so only the index count varies between frames.
std::vector<u32> QuadIndices()
{
    std::vector<u32> indices;
    indices.reserve(GUIFont::kMaxQuads * kQuadIndices);
    for (u32 q = 0; q < GUIFont::kMaxQuads; ++q) {
        const u32 first = q * kQuadVertices;
        for (u32 corner : {0u, 1u, 2u, 2u, 1u, 3u})
            indices.push_back(first + corner);
    }
    return indices;
}

} // namespace

GUIFont::GUIFont(const GUIFontServices& services, const ShaderDescriptor& shader, const std::string& path)
    : services_(services)
{
    // The model is made before loading. A FileError is logged and swallowed, while any other
    // exception leaves the constructor.
    CreateModel(shader);
    try {
        Load(path);
    } catch (const FileError& error) {
        if (services_.messages != nullptr)
            services_.messages->LogError(error.GetText());
    }
}

GUIFont::GUIFont(const GUIFont* source)
    : services_(source->services_), source_(source), glyphs_(source->glyphs_), size_(source->size_),
      space_(source->space_), shift_(source->shift_), virtualSize_(source->virtualSize_),
      maxGlyphWidth_(source->maxGlyphWidth_), monospace_(source->monospace_)
{
    if (source->model_ == nullptr)
        return;
    // The copy gets a model of its own so its quads can sit at another depth; the cleared index
    // count means it draws nothing until Print adds quads.
    model_ = services_.models->CopyModel(*source->model_, nullptr, 0);
    model_->SetFlags(Model::kVisible);
    model_->GetIndexBuffer().SetIndexCount(0);
    SetDepth(kDepth);
}

GUIFont::~GUIFont()
{
    if (model_ == nullptr)
        return;
    // A buffer still locked from an unfinished frame is released before the model is destroyed.
    if (vertices_ != nullptr)
        model_->GetVertexBuffer().Unlock();
    services_.models->DestroyModel(model_);
}

void GUIFont::CreateModel(const ShaderDescriptor& shader)
{
    if (services_.models == nullptr)
        return;
    model_ = services_.models->CreateModel(kBatchFormat, kMaxQuads * kQuadVertices, kMaxQuads * kQuadIndices, 1,
                                           &shader, services_.camera);
    model_->SetName("font_model");
    const std::vector<u32> indices = QuadIndices();
    model_->GetIndexBuffer().SetIndices(0, static_cast<u32>(indices.size()), indices.data());
    // All indices are present, but drawing uses only the count, which AddGlyphQuad raises by six
    // per quad.
    model_->GetIndexBuffer().SetIndexCount(0);
    SetDepth(kDepth);
}

// The glyph count comes from the file and is never trusted: records are
// read one at a time, and a count the file cannot hold ends in the file's
// own "Failed to read" error with the glyphs read so far kept.
void GUIFont::Load(const std::string& path)
{
    const std::unique_ptr<FileBinary> file =
        services_.files->OpenFileBinary(MakeDataPath(path), FileAccess::kRead, FileLoading::kWhole);
    const std::string quoted = "\"" + path + "\"";
    const VersionedHeader header = VersionedHeader::Read(*file);
    header.Require(kFormat, file->GetSize(), "Incorrect " + quoted + " file format",
                   "Incorrect " + quoted + " format version, current is " + std::to_string(kFileVersion));
    const u32 count = file->ReadUInt();
    for (u32 i = 0; i < count; ++i) {
        u8 record[kGlyphRecordSize];
        file->Read(record, kGlyphRecordSize);
        AddGlyph(ReadLittleEndian16(record), DecodeGlyph(record));
    }
}

void GUIFont::AddGlyph(u16 character, const Glyph& glyph)
{
    // The first record for a character wins; a later duplicate neither replaces it nor changes
    // maxGlyphWidth_.
    if (glyphs_.emplace(character, glyph).second)
        maxGlyphWidth_ = std::max(maxGlyphWidth_, glyph.width);
}

bool GUIFont::HasGlyph(u16 character) const { return glyphs_.count(character) != 0; }

const Glyph* GUIFont::FindGlyph(wchar_t character) const
{
    // Values outside the 16-bit table, which a signed or 32-bit wchar_t can hold, have no glyph.
    if (character < 0 || character > 0xFFFF)
        return nullptr;
    const auto found = glyphs_.find(static_cast<u16>(character));
    return found == glyphs_.end() ? nullptr : &found->second;
}

void GUIFont::AddCaseGlyphs(bool lower)
{
    // Iterates a snapshot, so glyphs lent in this pass are not mapped again; emplace keeps a glyph
    // the other case already has, and maxGlyphWidth_ needs no update because each lent glyph
    // copies one already counted.
    const std::map<u16, Glyph> present = glyphs_;
    for (const auto& [character, glyph] : present) {
        const auto wide = static_cast<wint_t>(character);
        const wint_t other = lower ? std::towlower(wide) : std::towupper(wide);
        if (other != wide && other <= 0xFFFF)
            glyphs_.emplace(static_cast<u16>(other), glyph);
    }
}

void GUIFont::AddLowerCaseGlyphs() { AddCaseGlyphs(true); }

void GUIFont::AddUpperCaseGlyphs() { AddCaseGlyphs(false); }

void GUIFont::SetDepth(float depth)
{
    depth_ = depth;
    if (model_ != nullptr)
        model_->depth = depth;
}

bool GUIFont::IsBlank(wchar_t character)
{
    return character == L'\n' || std::iswspace(static_cast<wint_t>(character));
}

float GUIFont::Advance(const Glyph* glyph, float size) const
{
    // Size 16, width 0.5 and shift 1.1 give 8.8; a missing glyph gives 16 × space_.
    if (glyph == nullptr)
        return size * space_;
    return size * glyph->width * shift_;
}

// The caller has a model with room for the quad.
void GUIFont::AddGlyphQuad(const Vector2& position, float angle, u32 packedColor, const Glyph& glyph)
{
    // Locked on the first quad of a frame, the buffer stays locked, with vertices_ pointing into
    // it, until EndFrame or the destructor releases it.
    if (vertices_ == nullptr)
        vertices_ = model_->GetVertexBuffer().Lock<ColoredVertex>(0, kMaxQuads * kQuadVertices);
    // Every quad is size_ high and size_ × width wide, whatever the height of the glyph in the
    // texture.
    const float h = size_;
    const float w = size_ * glyph.width;
    const float corners[4][4] = {{0.0f, h, glyph.u, glyph.v + glyph.vSize},
                                 {0.0f, 0.0f, glyph.u, glyph.v},
                                 {w, h, glyph.u + glyph.uSize, glyph.v + glyph.vSize},
                                 {w, 0.0f, glyph.u + glyph.uSize, glyph.v}};
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    ColoredVertex* quad = vertices_ + static_cast<std::size_t>(quadCount_) * kQuadVertices;
    for (u32 i = 0; i < kQuadVertices; ++i) {
        const float x = corners[i][0];
        const float y = corners[i][1];
        // Each corner is rotated by the angle about the pen position and then moved to it.
        quad[i].x = x * cosine - y * sine + position.x;
        quad[i].y = y * cosine + x * sine + position.y;
        quad[i].z = 0.0f;
        quad[i].color = packedColor;
        quad[i].u = corners[i][2];
        quad[i].v = corners[i][3];
    }
    ++quadCount_;
    model_->GetIndexBuffer().SetIndexCount(quadCount_ * kQuadIndices);
}

void GUIFont::TakeSourceSizes()
{
    if (source_ == nullptr)
        return;
    size_ = source_->size_;
    space_ = source_->space_;
    shift_ = source_->shift_;
    virtualSize_ = source_->virtualSize_;
}

std::size_t GUIFont::Print(const Vector2& origin, float angle, const Vector4& color, const std::wstring& text,
                           std::size_t from)
{
    // Runs before any layout, so a depth copy lays text out at the source's current size, space
    // and shift.
    TakeSourceSizes();
    if (model_ == nullptr)
        return text.size();
    const u32 packed = model_->GetVertexBuffer().PackColor(color.x, color.y, color.z, color.w);
    const Vector2 along(std::cos(angle), std::sin(angle));
    float pen = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t character = text[i];
        const Glyph* glyph = FindGlyph(character);
        // Blanks, characters without a glyph and characters before from only move the pen.
        const bool drawn = i >= from && glyph != nullptr && !IsBlank(character);
        // The check comes before drawing, so the returned index is the first undrawn character,
        // and a later Print given it as from reaches the same pen position by advancing over the
        // earlier ones.
        if (drawn && IsFull())
            return i;
        if (!monospace_) {
            if (drawn)
                AddGlyphQuad(origin + along * pen, angle, packed, *glyph);
            pen += Advance(glyph, size_);
        } else if (glyph != nullptr) {
            // Monospace centres each glyph in a cell maxGlyphWidth_ wide: a cell of 0.6, a glyph
            // of 0.4, size 10 and shift 1 give 1 before and 1 after the glyph's 4, a total of 6.
            const float centring = (maxGlyphWidth_ - glyph->width) * size_ * shift_ * 0.5f;
            pen += centring;
            if (drawn)
                AddGlyphQuad(origin + along * pen, angle, packed, *glyph);
            pen += Advance(glyph, size_) + centring;
        } else {
            // In monospace a character without a glyph takes a full cell, not the space.
            pen += size_ * maxGlyphWidth_ * shift_;
        }
    }
    return text.size();
}

Vector2 GUIFont::MeasureText(const std::wstring& text, float angle, float size) const
{
    GUITextMeasure measure(*this, angle, size);
    for (wchar_t character : text)
        measure.Add(character);
    return measure.GetExtent();
}

void GUIFont::EndFrame()
{
    if (model_ != nullptr && quadCount_ == 0)
        model_->GetIndexBuffer().SetIndexCount(0);
    quadCount_ = 0;
    if (vertices_ != nullptr) {
        model_->GetVertexBuffer().Unlock();
        vertices_ = nullptr;
    }
}

} // namespace Halvard
