// The module's working folder: made (or emptied) and filled before the module loads, entered
// while it runs, and watched for the files the module writes there.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "file_contents.h"
#include "simulator_internals.h"

namespace fs = std::filesystem;

namespace host {

namespace {

// Marks a folder this host made, which a later run may empty.
constexpr const char* kRunMarker = ".flightsim-run";

// An existing folder is emptied only when it carries the marker or holds nothing, so a mistyped
// path to somebody's own folder is refused instead of wiped. A folder with only notes.txt in it
// gives the error; with the marker beside it, notes.txt is removed and the marker stays.
bool make_empty_run_folder(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::path root(dir);
    bool existed = fs::exists(root, ec);
    if (existed) {
        if (!fs::is_directory(root, ec)) {
            error = dir + ": run folder is not a folder";
            return false;
        }
        bool ours = fs::exists(root / kRunMarker, ec);
        bool empty = fs::is_empty(root, ec);
        if (!ours && !empty) {
            error = dir + ": run folder is not empty and was not made by this host";
            return false;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
            if (entry.path().filename() == kRunMarker) continue;  // kept, so a failed emptying can be retried
            std::error_code removed;
            // remove_all does not follow symbolic links, so the Sound link of an earlier run goes
            // while the sounds it points to stay.
            fs::remove_all(entry.path(), removed);
            if (removed) {
                error = dir + ": run folder cannot be emptied: " + removed.message();
                return false;
            }
        }
    }
    // Does nothing for a folder that exists. The error code is not looked at here because opening
    // the marker just below fails too if the folder is not there.
    fs::create_directories(root, ec);
    // Opening the marker also tests that the folder can be written. It comes before any other
    // content, so a run that breaks off while filling the folder leaves one that the next run may
    // empty.
    std::ofstream marker(root / kRunMarker);
    if (!marker) {
        error = dir + (existed ? ": run folder is not writable" : ": run folder cannot be created");
        return false;
    }
    return true;
}

// The module finds the sound folder as ".\Sound\" in its working folder.
bool link_sound_folder(const std::string& sound_dir, const std::string& run_dir, std::string& error) {
    std::error_code ec;
    // The link must hold an absolute path, since a relative target would be looked up from the run
    // folder and not from the current directory.
    fs::path sound = fs::absolute(sound_dir, ec);
    if (!fs::is_directory(sound, ec)) {
        error = sound_dir + ": sound folder does not exist";
        return false;
    }
    fs::create_directory_symlink(sound, fs::path(run_dir) / "Sound", ec);
    if (ec) {
        error = run_dir + ": cannot link the sound folder: " + ec.message();
        return false;
    }
    return true;
}

// The file by whose presence the module recognises the newer simulator.
void lay_out_newer_host(const std::string& run_dir) {
    std::error_code ec;
    fs::path c172 = fs::path(run_dir) / "SimObjects" / "Airplanes" / "c172";
    fs::create_directories(c172, ec);
    std::ofstream(c172 / "aircraft.cfg") << "[fltsim.0]\ntitle=Cessna Skyhawk\n";
}

}  // namespace

// The order matters: emptying comes first because it would delete whatever was laid out before it,
// and the watch starts only once the host's own files are in place. Without a run folder nothing
// is linked, seeded or watched, and that counts as success.
bool Simulator::prepare_run_folder(std::string& error) {
    const std::string& dir = options_.run_dir;
    if (dir.empty()) return true;
    if (!make_empty_run_folder(dir, error)) return false;
    if (!options_.sound_dir.empty() && !link_sound_folder(options_.sound_dir, dir, error)) return false;
    for (const SimulatorOptions::SeedFile& seed : options_.seed_files) {
        fs::path file = fs::path(dir) / seed.name;
        std::error_code ec;
        // A seed name may contain folders: for logs/old.txt this makes logs first.
        fs::create_directories(file.parent_path(), ec);
        // Binary mode keeps the content byte for byte, with no translation of line ends.
        std::ofstream(file, std::ios::binary) << seed.content;
        // Permissions are set after the content is written, so a read-only mode does not block the
        // write. A negative mode leaves the default permissions.
        if (seed.mode >= 0) fs::permissions(file, static_cast<fs::perms>(seed.mode), ec);
    }
    if (options_.newer_host) lay_out_newer_host(dir);
    watch_run_folder();
    return true;
}

// The current directory belongs to the whole process, so from here on relative paths resolve
// inside the run folder. The old directory is noted before the change, for leave_run_folder to
// return to.
bool Simulator::enter_run_folder(std::string& error) {
    if (options_.run_dir.empty()) return true;
    std::error_code ec;
    previous_cwd_ = fs::current_path(ec).string();
    fs::current_path(options_.run_dir, ec);
    if (ec) {
        error = options_.run_dir + ": cannot enter the run folder: " + ec.message();
        return false;
    }
    return true;
}

// May also be called when the folder was not entered, or a second time: previous_cwd_ is then
// empty and the directory stays as it is.
void Simulator::leave_run_folder() {
    unwatch_run_folder();
    if (previous_cwd_.empty()) return;
    std::error_code ec;
    fs::current_path(previous_cwd_, ec);
    previous_cwd_.clear();
}

// With a relative run_dir the result holds only while the host is outside the run folder; once
// inside, the same path would be looked up below itself.
std::string Simulator::run_path(const std::string& relative) const {
    return options_.run_dir.empty() ? relative : (fs::path(options_.run_dir) / relative).string();
}

void Simulator::scan_files() {
    // Without a run folder the current directory is scanned, but only while the module runs.
    if (!running_ && options_.run_dir.empty()) return;
    fs::path root = options_.run_dir.empty() ? fs::path(".") : fs::path(options_.run_dir);
    // Inside the run folder a relative run_dir would be applied twice, out becoming out/out, so
    // the walk starts at the current directory.
    if (running_ && !previous_cwd_.empty()) root = ".";
    std::error_code ec;
    std::vector<fs::path> files;
    // The forms taking an error code do not throw. An error ends the walk, and the files found up
    // to then are still traced.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Only the top level is filtered: these are the names the host itself puts there, while a
        // file in logs/Sound is still reported.
        if (it.depth() == 0 && (name == "Sound" || name == "SimObjects" || name == kRunMarker)) {
            if (it->is_directory(ec) || it->is_symlink(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the trace list files in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) trace_file(file.lexically_relative(root).generic_string(), file, false);
}

// A file is reported when its size or hash differs from what was last seen under that name. With
// written set the line comes even for unchanged content, so rewriting the same bytes still shows.
void Simulator::trace_file(const std::string& name, const fs::path& path, bool written) {
    std::vector<std::uint8_t> bytes = read_bytes(path);
    std::pair<std::uintmax_t, std::uint64_t> seen{bytes.size(), content_hash(bytes.data(), bytes.size())};
    auto found = files_seen_.find(name);
    if (!written && found != files_seen_.end() && found->second == seen) return;
    files_seen_[name] = seen;
    if (Trace* t = trace_line("file")) {
        char hash[24];
        // Sixteen digits with leading zeros: a hash of 255 becomes 00000000000000ff, and with the
        // terminator it fits the buffer.
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(seen.second));
        t->field("name", name).field("bytes", static_cast<std::int64_t>(bytes.size())).field("fnv", std::string_view(hash));
        if (written) t->field("written", true);
        t->end();
    }
}

}  // namespace host
