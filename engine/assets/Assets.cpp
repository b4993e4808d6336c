/*
 * Turns paths relative to one root folder into text, JSON or typed objects, and caches the
 * objects. A load goes through LoadAssetErased: path and type are looked up, then a registered
 * loader or the caller's fallback runs and its result is stored. Records are read by ReadRecord
 * through ReadJson, ReadFile and ParseJson, and problems travel up as LoadError carrying the
 * file's display name. Root, cache, loaders and folder validators sit in one AssetState that the
 * static methods share without a lock, so calls must not overlap between threads.
 */
#include "engine/assets/Assets.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {

namespace {
struct AssetState {
    std::filesystem::path root = CREPE_ASSET_DIR;
    // The type is part of the key, so one path loaded as two types gives two entries, and the cast
    // from void back to T in Assets::Load meets the type that was stored.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> cache;
    std::map<std::type_index, internal::ErasedLoader> loaders;
    std::vector<std::pair<std::string, std::function<void()>>> validators;
};
AssetState& State() {
    static AssetState s_State;
    return s_State;
}

// The whole file, or nothing and the system's error number in _Error (a folder opens but does not
// read: EISDIR).
std::optional<std::string> ReadBytes(const std::filesystem::path& _Path, int& _Error) {
    // Cleared first so that a failure that sets no error number gives 0 and not a leftover from an
    // earlier call; ReadFile then leaves the reason out of its message.
    errno = 0;
    std::FILE* file = std::fopen(_Path.c_str(), "rb");
    if (file == nullptr) {
        _Error = errno;
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    // fread returns 0 both at the end and on an error, so the loop ends either way and ferror
    // below tells them apart. A file of 70000 bytes arrives as 65536, then 4464, then 0.
    while (const std::size_t read = std::fread(buffer, 1, sizeof(buffer), file)) {
        bytes.append(buffer, read);
    }
    const bool failed = std::ferror(file) != 0;
    // Taken before fclose, which may change errno.
    _Error = errno;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return bytes;
}
} // namespace

void Assets::SetRoot(std::filesystem::path _Root) {
    State().root = std::move(_Root);
    // Cache keys hold paths relative to the root, so entries from the old root would otherwise
    // answer for files of the new one.
    ClearCache();
}

const std::filesystem::path& Assets::GetRoot() {
    return State().root;
}

std::filesystem::path Assets::FindDefaultRoot(const std::filesystem::path& _Executable) {
    std::error_code error;
    const std::filesystem::path beside = _Executable.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error)) {
        return beside;
    }
    return CREPE_ASSET_DIR;
}

std::filesystem::path Assets::Resolve(const std::string& _RelativePath) {
    return State().root / _RelativePath;
}

std::optional<std::string> Assets::ReadText(const std::string& _RelativePath) {
    int error = 0;
    return ReadBytes(Resolve(_RelativePath), error);
}

std::string Assets::ReadFile(const std::string& _RelativePath, const std::string& _DisplayName) {
    const std::filesystem::path path = Resolve(_RelativePath);
    std::error_code error;
    // Checked apart from the read so that a missing file gets the kind NotFound, which
    // LoadAssetErased turns into an error of the field that named it.
    if (!std::filesystem::exists(path, error)) {
        throw LoadError(_DisplayName + ": file not found", LoadErrorKind::NotFound);
    }
    int reason = 0;
    std::optional<std::string> text = ReadBytes(path, reason);
    if (!text) {
        const std::string why = reason != 0 ? ": " + std::generic_category().message(reason) : "";
        throw LoadError(_DisplayName + ": cannot read the file" + why, LoadErrorKind::CannotRead);
    }
    return std::move(*text);
}

Json Assets::ReadJson(const std::string& _RelativePath, const std::string& _DisplayName) {
    return ParseJson(ReadFile(_RelativePath, _DisplayName), _DisplayName);
}

namespace {

// Fails naming the first list or object nested deeper than Assets::c_MaxNesting. Walked with a stack
// of its own, so that no depth can exhaust the call stack here; the readers after it recurse, and this
// bound keeps them safe.
void CheckNesting(const Json& _Root, const std::string& _DisplayName) {
    if (!_Root.is_structured()) {
        return;
    }
    struct Frame {
        const Json* json;
        Json::const_iterator next;
        std::size_t index = 0;
        std::string segment; // how the frame was reached from its parent
    };
    std::vector<Frame> stack;
    stack.push_back({&_Root, _Root.cbegin(), 0, {}});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.json->cend()) {
            stack.pop_back();
            continue;
        }
        const Json& child = *top.next;
        // Built before the iterator and the index advance, since both must still belong to this
        // child. An object gives its key, a list the position, as in "[2]".
        std::string segment = top.json->is_object() ? top.next.key() : "[" + std::to_string(top.index) + "]";
        ++top.next;
        ++top.index;
        if (!child.is_structured()) {
            continue;
        }
        // The stack has one frame per open list or object, the root included, so its size is the
        // depth: with 64 frames open the child would be level 65. An empty list counts as a level
        // too.
        if (static_cast<int>(stack.size()) >= Assets::c_MaxNesting) {
            // The path in full would be dozens of segments long: its start and its end say where.
            std::vector<std::string> segments;
            // Starts at 1 because the root's frame has no segment. With the child's own segment
            // there are 64, so the first four and the last four do not overlap.
            for (std::size_t i = 1; i < stack.size(); ++i) {
                segments.push_back(stack[i].segment);
            }
            segments.push_back(std::move(segment));
            constexpr std::size_t c_Shown = 4;
            const auto join = [](auto _Begin, auto _End) {
                ReadContext path("");
                for (auto it = _Begin; it != _End; ++it) {
                    path.Push(*it);
                }
                return path.FieldPath();
            };
            ReadContext context(_DisplayName);
            context.Push(join(segments.begin(), segments.begin() + c_Shown) + " ... " +
                         join(segments.end() - static_cast<std::ptrdiff_t>(c_Shown), segments.end()));
            context.Fail("lists and objects nest deeper than " + std::to_string(Assets::c_MaxNesting) +
                         " levels");
        }
        // May move the frames in memory, so top is not used after this; the next round fetches it
        // again.
        stack.push_back({&child, child.cbegin(), 0, std::move(segment)});
    }
}

} // namespace

Json Assets::ParseJson(const std::string& _Text, const std::string& _DisplayName) {
    Json json;
    try {
        json = Json::parse(_Text);
    } catch (const Json::exception& e) {
        // Every error of the JSON library, not only syntax: a number beyond the double range (1e400)
        // is an out_of_range error.
        throw LoadError(_DisplayName + ": not valid JSON (" + e.what() + ")");
    }
    CheckNesting(json, _DisplayName);
    return json;
}

std::vector<std::string> Assets::ListFolder(const std::string& _Folder, const std::string& _Extension) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder sets the error code and gives an end iterator, so the result is an empty
    // list and no exception.
    for (const auto& entry : std::filesystem::directory_iterator(Resolve(_Folder), error)) {
        if (entry.is_regular_file() && entry.path().extension() == _Extension) {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

void Assets::ClearCache() {
    State().cache.clear();
}

void Assets::Reset() {
    SetRoot(CREPE_ASSET_DIR);
}

// Strips one leading "./" and one trailing ".json", so "./Scenes/Main.json" and "Scenes/Main"
// share a cache entry. Other spellings, such as "a/../b", stay distinct keys.
std::string Assets::Normalize(const std::string& _Path) {
    std::string path = _Path;
    if (path.starts_with("./")) {
        path = path.substr(2);
    }
    if (path.ends_with(".json")) {
        path.resize(path.size() - 5);
    }
    return path;
}

std::string Assets::DisplayName(const std::string& _NormalizedPath) {
    constexpr std::string_view c_Resources = "Resources/";
    if (_NormalizedPath.starts_with(c_Resources)) {
        return _NormalizedPath.substr(c_Resources.size()) + ".json";
    }
    return _NormalizedPath + ".json";
}

void Assets::RegisterErased(std::type_index _Type, internal::ErasedLoader _Loader) {
    State().loaders.insert_or_assign(_Type, std::move(_Loader));
}

const internal::ErasedLoader* Assets::FindLoader(std::type_index _Type) {
    auto it = State().loaders.find(_Type);
    return it == State().loaders.end() ? nullptr : &it->second;
}

LoadResult<> Resources::ValidateRegisteredFolders() {
    for (const auto& [folder, validate] : State().validators) {
        try {
            ProblemList::Guard(validate);
        } catch (const LoadError& e) {
            return LoadResult<>::Failure(e);
        }
    }
    return {};
}

std::vector<std::string> Resources::GetRegisteredFolders() {
    std::vector<std::string> folders;
    for (const auto& [folder, validate] : State().validators) {
        folders.push_back(folder);
    }
    return folders;
}

void Resources::LogLoadError(const LoadError& _Error) {
    Log::Error(_Error.what());
}

void Resources::RegisterValidator(const std::string& _Folder, std::function<void()> _Validate) {
    auto& validators = State().validators;
    // Replacing in place keeps the folder's position in the order and keeps it from being
    // validated twice.
    for (auto& [folder, validate] : validators) {
        if (folder == _Folder) {
            validate = std::move(_Validate);
            return;
        }
    }
    validators.emplace_back(_Folder, std::move(_Validate));
}

namespace internal {

std::shared_ptr<void> LoadAssetErased(ReadContext& _Context, const std::string& _Path, std::type_index _Type,
                                      const ErasedLoader& _Fallback) {
    const std::string path = Assets::Normalize(_Path);
    auto& cache = State().cache;
    const auto key = std::make_pair(path, _Type);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    const ErasedLoader* loader = Assets::FindLoader(_Type);
    // A registered loader wins over the fallback. Fail does not return, so past this check at
    // least one of the two can be called.
    if (loader == nullptr && !_Fallback) {
        _Context.Fail("no loader for the asset '" + path + "'");
    }
    std::shared_ptr<void> asset;
    try {
        asset = loader != nullptr ? (*loader)(path) : _Fallback(path);
    } catch (const LoadError& e) {
        // A missing file is the referencing field's fault; bad content inside it is the file's own.
        if (e.GetKind() == LoadErrorKind::NotFound) {
            _Context.Fail("asset '" + path + "' not found");
        }
        throw;
    }
    if (!asset) {
        _Context.Fail("asset '" + path + "' could not be loaded");
    }
    // Reached only on success, so a failed load leaves no entry and the next request tries again.
    // Assets loaded meanwhile by the loader do not invalidate the cache reference or key.
    cache.emplace(key, asset);
    return asset;
}

void ReadRecord(
    const std::string& _Path,
    const std::function<void(const Json& _Json, ReadContext& _Context, const std::string& _Name)>& _Read) {
    const std::string path = Assets::Normalize(_Path);
    const std::string display = Assets::DisplayName(path);
    // filename() and not stem(), because the extension is already gone: a record "Stage.2" would
    // otherwise lose its ".2".
    const std::string name = std::filesystem::path(path).filename().string();
    const Json json = Assets::ReadJson(path + ".json", display);
    ReadContext context(display);
    _Read(json, context, name);
}

} // namespace internal

} // namespace engine
