// The asset folder: reading files by path relative to its root, a cache of loaded assets by path and
// type, and loaders per asset type. Reflected record types load from JSON without a loader of their own.
#pragma once

#include "engine/assets/LoadResult.h"
#include "engine/assets/Reflection.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Assets {
public:
    static void SetRoot(std::filesystem::path _Root);
    [[nodiscard]] static const std::filesystem::path& GetRoot();
    // The "assets" folder next to the executable if there is one, else the source tree's folder.
    [[nodiscard]] static std::filesystem::path FindDefaultRoot(const std::filesystem::path& _Executable);

    [[nodiscard]] static std::filesystem::path Resolve(const std::string& _RelativePath);
    // The whole file, or nothing when it is missing or cannot be read (a folder, say).
    [[nodiscard]] static std::optional<std::string> ReadText(const std::string& _RelativePath);
    // The whole file; throws LoadError naming _DisplayName: "<name>: file not found" (NotFound) or
    // "<name>: cannot read the file: <the system's reason>" (CannotRead).
    [[nodiscard]] static std::string ReadFile(const std::string& _RelativePath,
                                              const std::string& _DisplayName);
    // Parses a JSON file; throws LoadError naming _DisplayName.
    [[nodiscard]] static Json ReadJson(const std::string& _RelativePath, const std::string& _DisplayName);
    // Lists and objects inside each other deeper than this are refused: no asset comes near it (scenes
    // reach about 15), and the readers, which recurse, stay far from the end of the stack.
    static constexpr int c_MaxNesting = 64;
    // Parses JSON text; throws LoadError naming _DisplayName, also for text nested deeper than
    // c_MaxNesting and for any other error of the JSON library (a number beyond the double range).
    [[nodiscard]] static Json ParseJson(const std::string& _Text, const std::string& _DisplayName);
    // Names (without extension) of the files with _Extension directly inside a folder, sorted.
    [[nodiscard]] static std::vector<std::string> ListFolder(const std::string& _Folder,
                                                             const std::string& _Extension = ".json");

    // _Loader reads the asset at a path (relative to the root, without extension) and throws LoadError.
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& _Path)> _Loader) {
        RegisterErased(typeid(T), [_Loader](const std::string& _Path) -> std::shared_ptr<void> {
            return _Loader(_Path);
        });
    }

    // Loads (or returns the cached) asset of type T at _Path; throws LoadError.
    template <class T> [[nodiscard]] static std::shared_ptr<T> Load(const std::string& _Path) {
        ReadContext context(DisplayName(Normalize(_Path)));
        return std::static_pointer_cast<T>(
            internal::LoadAssetErased(context, _Path, typeid(T), internal::RecordLoaderFor<T>()));
    }

    static void ClearCache();
    // The source tree's asset folder and an empty cache; registered loaders and record folders stay.
    static void Reset();

    // Paths are compared without a ".json" extension and without a leading "./".
    [[nodiscard]] static std::string Normalize(const std::string& _Path);
    // "Resources/Levels/Crepe01" is named "Levels/Crepe01.json" in messages, other files by their path.
    [[nodiscard]] static std::string DisplayName(const std::string& _NormalizedPath);
    [[nodiscard]] static const internal::ErasedLoader* FindLoader(std::type_index _Type);

private:
    static void RegisterErased(std::type_index _Type, internal::ErasedLoader _Loader);
};

// Records of the folder assets/Resources/<Folder>, each named after its file.
class Resources {
public:
    // One record by path inside Resources ("Levels/Crepe01"); throws LoadError.
    template <class T> [[nodiscard]] static std::shared_ptr<const T> Load(const std::string& _Path) {
        return Assets::Load<T>("Resources/" + _Path);
    }
    // Every record of a folder, sorted by file name. A record that fails to load is logged and left out
    // (start-up validation refuses such content before the game runs).
    template <class T>
    [[nodiscard]] static std::vector<std::shared_ptr<const T>> LoadAll(const std::string& _Folder) {
        std::vector<std::shared_ptr<const T>> records;
        for (const std::string& name : Assets::ListFolder("Resources/" + _Folder)) {
            try {
                records.push_back(Load<T>(_Folder + "/" + name));
            } catch (const LoadError& e) {
                LogLoadError(e);
            }
        }
        return records;
    }
    // What a folder's records must satisfy together (at least one active level, say); throws LoadError.
    template <class T>
    using FolderCheck = void (*)(const std::string& _Folder,
                                 const std::vector<std::shared_ptr<const T>>& _Records);

    // Declares the record type of a folder so that start-up validation loads every record in it, then
    // runs _Check, when given, on them all.
    template <class T>
    static void RegisterFolder(const std::string& _Folder, FolderCheck<T> _Check = nullptr) {
        RegisterValidator(_Folder, [_Folder, _Check] {
            std::vector<std::shared_ptr<const T>> records;
            bool allLoaded = true;
            for (const std::string& name : Assets::ListFolder("Resources/" + _Folder)) {
                allLoaded = ProblemList::Guard([&] { records.push_back(Load<T>(_Folder + "/" + name)); }) &&
                            allLoaded;
            }
            // Records left out would make the folder's own check say something untrue.
            if (_Check != nullptr && allLoaded) {
                _Check(_Folder, records);
            }
        });
    }
    // Loads every record of every registered folder; the first error, if any (within an open
    // ProblemList every error is noted there instead, and the result is a success).
    [[nodiscard]] static LoadResult<> ValidateRegisteredFolders();
    // The registered folders, in registration order.
    [[nodiscard]] static std::vector<std::string> GetRegisteredFolders();

private:
    static void LogLoadError(const LoadError& _Error);
    static void RegisterValidator(const std::string& _Folder, std::function<void()> _Validate);
};

} // namespace engine
