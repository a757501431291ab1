// The map file reader.
//
// Version 1:
//   1
//   width height checksum
//   level heights ... -1
//   compass climate
//   terrain rows (height lines of width letters)
//   elevation rows (height lines of width characters '0'-'9', 'a'-'d')
//   hexside sections: a layer letter 'a'-'t' on a line, then height lines of width mask
//   characters (mask + 32); a line "x" or the end of the file ends them
//   label records to the end of the file
//
// Version 0 (a derived map):
//   0
//   path of the base map file
//   dx dy width height
//   label edits to the end of the file (a record with text inserts, one without deletes)

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "common/HexMap.h"
#include "common/RegularFile.h"
#include "common/TextInput.h"

namespace {

std::unique_ptr<std::istream> OpenMapFile(const std::filesystem::path& path) {
    auto file = std::make_unique<std::ifstream>(OpenRegularFile(path));
    if (!file->is_open())
        return nullptr;
    return file;
}

// The identity of a file in the chain of derived maps.
std::filesystem::path ChainKey(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        full = path;
    return full.lexically_normal();
}

// Reads one row of `width` characters unformatted (blanks count), then drops the rest of
// the line. False when the stream ends inside the row.
// The row comes in one block read: the characters one get() each would give, in order.
template <class Store>
bool ReadRow(std::istream& in, std::int32_t width, Store store) {
    std::string row(static_cast<std::size_t>(width), '\0');
    in.read(row.data(), width);
    const auto got = static_cast<std::int32_t>(in.gcount());
    for (std::int32_t x = 0; x < got; ++x)
        if (!store(x, row[static_cast<std::size_t>(x)]))
            return false;
    if (got < width)
        return false;
    SkipLine(in);
    return true;
}

} // namespace

bool HexMap::Read(std::istream& in, const std::filesystem::path& folder, const FileOpener& open) {
    ReadContext context;
    context.open = open ? open : FileOpener(OpenMapFile);
    return ReadStream(in, folder, context);
}

bool HexMap::ReadFile(const std::filesystem::path& path, const FileOpener& open) {
    ReadContext context;
    context.open = open ? open : FileOpener(OpenMapFile);
    // A file that cannot be opened keeps the map as it was; the read resets it.
    std::unique_ptr<std::istream> in = context.open(path);
    return in && ReadOpenedFile(path, *in, context);
}

bool HexMap::ReadOpenedFile(const std::filesystem::path& path, std::istream& in,
                            ReadContext& context) {
    const std::filesystem::path key = ChainKey(path);
    if (std::find(context.chain.begin(), context.chain.end(), key) != context.chain.end())
        return false; // a map that is its own base, directly or through others
    if (static_cast<int>(context.chain.size()) > kMaxDerivedDepth)
        return false;
    context.chain.push_back(key);
    const bool ok = ReadStream(in, path.parent_path(), context);
    context.chain.pop_back();
    return ok;
}

bool HexMap::ReadStream(std::istream& in, const std::filesystem::path& folder,
                        ReadContext& context) {
    Reset();
    std::int32_t version = -1;
    bool ok = false;
    if (in >> version) {
        if (version == 0)
            ok = ReadDerived(in, folder, context);
        else if (version == 1)
            ok = ReadCurrent(in);
    }
    version_ = 1;
    Changed();
    return ok;
}

bool HexMap::ReadCurrent(std::istream& in) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    long long stored = 0;
    if (!(in >> width >> height >> stored))
        return false;
    // A size outside this range is a damaged file, not a map to allocate; so is an odd
    // width above 1, which no map has (its last column would lack its partner).
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension ||
        (width > 1 && width % 2 != 0))
        return false;
    SetSize(width, height);

    int count = 0;
    std::int32_t value = 0;
    while (in >> value && value != -1) {
        if (count < kLevelCount)
            levelHeight_[count] = value;
        ++count;
    }
    if (!(in >> compass_ >> climate_))
        return false;
    SkipLine(in);

    for (std::int32_t y = 0; y < height_; ++y) {
        const bool row = ReadRow(in, width_, [&](std::int32_t x, char c) {
            cells_.At(x, y).terrain = TerrainFromLetter(static_cast<unsigned char>(c));
            return true;
        });
        if (!row)
            return false;
    }
    for (std::int32_t y = 0; y < height_; ++y) {
        const bool row = ReadRow(in, width_, [&](std::int32_t x, char c) {
            const int level = ElevationFromChar(static_cast<unsigned char>(c));
            if (level < 0)
                return false; // a level outside the height table
            cells_.At(x, y).level = level;
            return true;
        });
        if (!row)
            return false;
    }

    for (;;) {
        char letter = 0;
        if (!(in >> letter) || letter == 'x')
            break;
        const int layer = HexsideLayerIndex(static_cast<unsigned char>(letter));
        if (layer < 0)
            return false;
        SkipLine(in);
        for (std::int32_t y = 0; y < height_; ++y) {
            const bool row = ReadRow(in, width_, [&](std::int32_t x, char c) {
                cells_.At(x, y).sides[layer].ReadMaskChar(c);
                return true;
            });
            if (!row)
                return false;
        }
    }
    in.clear(in.rdstate() & ~std::ios::failbit);

    ReadLabels(in);

    // The stored sum is written as a 32-bit value, signed or not.
    if (static_cast<std::uint32_t>(stored) != static_cast<std::uint32_t>(Checksum())) {
        Reset();
        return false;
    }
    return true;
}

void HexMap::ReadLabels(std::istream& in) {
    labels_.Clear();
    for (;;) {
        MapLabel label;
        if (!label.Read(in))
            break;
        labels_.Append(std::move(label));
    }
}

bool HexMap::ReadDerived(std::istream& in, const std::filesystem::path& folder,
                         ReadContext& context) {
    SkipLine(in);
    String name;
    if (!ReadNameLine(in, name) || name.IsEmpty())
        return false;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!(in >> dx >> dy >> width >> height))
        return false;
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension)
        return false;

    // Files made on another system separate folders with backslashes.
    std::string text = name.str();
    std::replace(text.begin(), text.end(), '\\', '/');
    const std::filesystem::path base(text);
    std::vector<std::filesystem::path> candidates;
    if (base.is_relative() && !folder.empty())
        candidates.push_back(folder / base);
    candidates.push_back(base);

    bool read = false;
    for (const auto& candidate : candidates) {
        std::unique_ptr<std::istream> file = context.open(candidate);
        if (file) {
            read = ReadOpenedFile(candidate, *file, context);
            break;
        }
    }
    if (!read)
        return false;

    version_ = 0;
    // An offset beyond any map clears it; keep the negation from overflowing.
    const std::int64_t limit = 4LL * kMaxDimension;
    Shift(static_cast<std::int32_t>(std::clamp<std::int64_t>(-std::int64_t{dx}, -limit, limit)),
          static_cast<std::int32_t>(std::clamp<std::int64_t>(-std::int64_t{dy}, -limit, limit)));
    Resize(width, height);

    for (;;) {
        MapLabel edit;
        if (!edit.Read(in))
            break;
        ApplyLabelEdit(edit);
    }
    return true;
}

void HexMap::ApplyLabelEdit(const MapLabel& edit) {
    if (!edit.text.IsEmpty()) {
        MapLabelList::Node* before = labels_.Head();
        while (before && !(before->value.text > edit.text))
            before = before->next;
        labels_.InsertBefore(before, edit);
        return;
    }
    for (auto* node = labels_.Head(); node; node = node->next) {
        const MapLabel& label = node->value;
        if (LabelPositionsMatch(label, edit) && label.font == edit.font &&
            label.alignment == edit.alignment && label.colour == edit.colour) {
            labels_.Remove(node);
            return;
        }
    }
}
