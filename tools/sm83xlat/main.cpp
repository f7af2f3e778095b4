// sm83xlat: translates SM83 machine code ahead of time into C++ routines for
// the runtime's dispatcher, guided by manifests or by discovery.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sm83asm/sm83asm.h"
#include "tools/sm83xlat/emit.h"
#include "tools/sm83xlat/manifest.h"
#include "tools/sm83xlat/program.h"

namespace {

// An MBC5 selects among 512 banks of 16 KiB, which makes 8 MiB or 8388608 bytes. Both the image
// and the reference are held to this bound.
constexpr uintmax_t kMaxImage = 8u << 20; // the largest ROM an MBC5 maps

void usage(std::FILE* to) {
    std::fputs("usage: sm83xlat --image ROM (--manifest FILE... | --discover) --out DIR [options]\n"
               "  --image ROM           the image to translate\n"
               "  --manifest FILE       a manifest (repeatable; all are read as one)\n"
               "  --discover            find the code from the entry and the vectors instead\n"
               "  --reference ROM       the reference image, for code the game copies to RAM\n"
               "  --symbols FILE        the reference image's symbol map (for labels in manifests)\n"
               "  --reference-build     the image is the reference image itself\n"
               "  --embed-image         also link the image's bytes in (for tests): <name>_image.cpp\n"
               "                        has the compiler's assembler read them from the --image file\n"
               "  --out DIR             where the C++ goes\n"
               "  --name NAME           file stem (default game)\n"
               "  --prefix PREFIX       prefix of the public names (default Quenvale__USA__)\n"
               "  --shards N            body files (default 4)\n"
               "  --chunk N             instructions per native function at most (default 400)\n"
               "  --verbose             list every note\n",
               to);
}

// The size is taken by seeking to the end, so the limit is checked before any memory is set aside.
// A tellg that fails gives a negative size and is refused. An empty file succeeds with an empty
// vector, so a caller that needs bytes must test for that itself. When the read falls short, out
// has already been resized and must not be used.
bool read_file(const std::string& path, uintmax_t limit, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || uintmax_t(size) > limit) return false;
    in.seekg(0);
    out.resize(size_t(size));
    return size == 0 || bool(in.read(reinterpret_cast<char*>(out.data()), size));
}

// The whole word must be a decimal number: strtoul stops at the x of 12x, and the test of *end
// refuses it. The test of *s refuses an empty word, which would otherwise read as 0. A number too
// large for unsigned long comes back as ULONG_MAX and fails the upper bound. out is written on
// success alone.
bool parse_count(const char* s, size_t lo, size_t hi, size_t& out) {
    char* end = nullptr;
    unsigned long v = std::strtoul(s, &end, 10);
    if (!*s || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// The prefix begins identifiers in the generated C++, so it takes letters, digits and underscores
// and may not start with a digit. The casts to unsigned char matter because isalpha and isalnum
// are undefined for negative char values.
bool valid_prefix(const std::string& p) {
    if (p.empty() || p.size() > 64 || !(std::isalpha((unsigned char)p[0]) || p[0] == '_')) return false;
    for (char c : p)
        if (!(std::isalnum((unsigned char)c) || c == '_')) return false;
    return true;
}

// Looser than the prefix, since this is a file stem: a hyphen or a leading digit is allowed. Dots
// and slashes are not, so the name cannot carry a directory or an extension.
bool valid_name(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    for (char c : n)
        if (!(std::isalnum((unsigned char)c) || c == '_' || c == '-')) return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string image_path, reference_path, symbols_path, out_dir;
    std::vector<std::string> manifests;
    bool discover = false, verbose = false;
    sm83xlat::EmitOptions emit;
    sm83xlat::BuildOptions build;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // Captures i by reference: taking the value also moves the loop past it, so it is not read
        // again as an option. Call it at most once per option. With no word left it ends the
        // process with status 2.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sm83xlat: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--image") image_path = value();
        else if (a == "--manifest") manifests.push_back(value());
        else if (a == "--discover") discover = true;
        else if (a == "--reference") reference_path = value();
        else if (a == "--symbols") symbols_path = value();
        else if (a == "--reference-build") emit.reference = true;
        else if (a == "--embed-image") emit.embed_image = true;
        else if (a == "--out") out_dir = value();
        else if (a == "--name") emit.name = value();
        else if (a == "--prefix") emit.prefix = value();
        else if (a == "--verbose") verbose = true;
        else if (a == "--shards") {
            // The comma operator prints the message and then yields 2 as the exit status. The
            // default of EmitOptions stays in force when the option is absent.
            if (!parse_count(value(), 1, 256, emit.shards)) return std::fprintf(stderr, "sm83xlat: bad --shards\n"), 2;
        } else if (a == "--chunk") {
            if (!parse_count(value(), 16, 100000, build.chunk_instructions))
                return std::fprintf(stderr, "sm83xlat: bad --chunk\n"), 2;
        } else if (a == "-h" || a == "--help") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "sm83xlat: unknown option %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    // Just one source of code must be given. With neither, empty() is true and discover false;
    // with both, empty() is false and discover true; the two values differ in either case and the
    // usage is shown.
    if (image_path.empty() || out_dir.empty() || (manifests.empty() != discover)) {
        usage(stderr);
        return 2;
    }
    emit.image_path = image_path;
    // Checked before any file is opened, so a bad name costs no work and leaves the output
    // directory untouched.
    if (!valid_prefix(emit.prefix) || !valid_name(emit.name)) {
        std::fprintf(stderr, "sm83xlat: the prefix must be a C++ identifier and the name a plain file stem\n");
        return 2;
    }

    std::vector<uint8_t> image, reference;
    // read_file accepts an empty file, hence the second test: there must be something to
    // translate. Failures from here on return 1, while mistakes on the command line return 2.
    if (!read_file(image_path, kMaxImage, image) || image.empty()) {
        std::fprintf(stderr, "sm83xlat: cannot read %s (or it is larger than 8 MiB)\n", image_path.c_str());
        return 1;
    }
    std::map<std::string, uint32_t> symbols;
    sm83xlat::ManifestLabels labels;
    if (!reference_path.empty() && !read_file(reference_path, kMaxImage, reference)) {
        std::fprintf(stderr, "sm83xlat: cannot read %s\n", reference_path.c_str());
        return 1;
    }
    if (!symbols_path.empty()) {
        std::ifstream in(symbols_path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        std::vector<sm83asm::Symbol> list;
        std::string error;
        // A failed open is seen in the stream's state, a malformed map in the parser's result. The
        // message below picks its text by the same test.
        if (!in || !sm83asm::parse_symbol_map(ss.str(), list, error)) {
            std::fprintf(stderr, "sm83xlat: %s: %s\n", symbols_path.c_str(), in ? error.c_str() : "cannot read");
            return 1;
        }
        for (const sm83asm::Symbol& s : list) {
            // A name that occurs in several banks keeps its first entry in symbols, because
            // emplace on a map ignores later ones. labels keeps every copy, so that the manifest
            // parser can choose the one in the bank it is reading.
            symbols.emplace(s.name, sm83xlat::key_of(s.bank, s.address));
            labels.emplace(s.name, sm83xlat::ManifestLabel{s.bank, s.address, s.size});
        }
    }
    // A file given with --reference wins; the image stands in for it only when no reference bytes
    // were loaded.
    if (reference.empty() && emit.reference) reference = image;

    std::vector<std::string> errors;
    sm83xlat::Program program;
    bool ok;
    if (discover) {
        ok = program.build_by_discovery(image, build, errors);
    } else {
        sm83xlat::Manifest manifest;
        ok = true;
        const sm83xlat::ManifestLabels* known = symbols_path.empty() ? nullptr : &labels;
        // The call stands before && ok so that it runs for each manifest even after one has
        // failed, and a single run reports the errors of them all. The build below has the
        // opposite order and is skipped after a failure.
        for (const std::string& m : manifests) ok = sm83xlat::parse_manifest_file(m, manifest, errors, known) && ok;
        ok = ok && program.build_from_manifests(image, manifest, reference, symbols, build, errors);
    }
    sm83xlat::EmitStats stats;
    ok = ok && sm83xlat::emit_program(program, image, emit, out_dir, stats, errors);
    // Printed before the status is looked at, so messages from parsing, building and emitting all
    // appear, even if the run succeeded.
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!ok) return 1;
    if (verbose)
        for (const std::string& n : program.notes) std::fprintf(stderr, "sm83xlat: note: %s\n", n.c_str());
    // The size is rounded up: 1 byte counts as 1 KiB and 2049 bytes as 3. The temporary string
    // behind the last c_str lives until printf returns, so its pointer holds for the whole call.
    std::printf("sm83xlat: %s: %zu bodies in %zu functions, %zu entries, %zu instructions, %zu labels, %zu KiB of C++%s\n",
                emit.name.c_str(), stats.bodies, stats.chunks, stats.entries, stats.instructions, stats.labels,
                (stats.bytes + 1023) / 1024,
                program.notes.empty() ? "" : (", " + std::to_string(program.notes.size()) + " notes").c_str());
    return 0;
}
