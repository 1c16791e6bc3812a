// SPDX-License-Identifier: MIT
// persiandate_duckdb_metadata <module> <extension> <platform> <C API version> <version> <ABI>:
// copies the linked module to the extension file with the metadata that DuckDB reads before it
// loads one appended: a WebAssembly-style custom section "duckdb_signature" whose last 512
// bytes are eight 32-byte fields, written last to first (1: the metadata's version "4", 2: the
// platform, 3: the C API version, 4: the extension's version, 5: the ABI type, 6-8: empty), and
// a 256-byte signature, empty for an unsigned extension.
#include <array>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: persiandate_duckdb_metadata <module> <extension> <platform> "
                     "<C API version> <version> <ABI type>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.eof() && in.fail()) {
        std::cerr << "persiandate_duckdb_metadata: cannot read " << argv[1] << "\n";
        return 1;
    }
    // The section's id 0, its length 531 (1 + 16 + 2 + 256 + 256) as LEB128, its name's length
    // and name, then the length 512 of what follows as LEB128.
    const std::array<unsigned char, 3> head{0, 0x93, 0x04};
    bytes.insert(bytes.end(), head.begin(), head.end());
    const std::string name = "duckdb_signature";
    bytes.push_back(static_cast<char>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(static_cast<char>(0x80));
    bytes.push_back(static_cast<char>(0x04));
    const std::array<const char*, 8> fields{"4", argv[3], argv[4], argv[5], argv[6], "", "", ""};
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
        std::array<char, 32> value{};
        const std::size_t length = std::strlen(*field);
        if (length > value.size()) {
            std::cerr << "persiandate_duckdb_metadata: '" << *field << "' exceeds 32 bytes\n";
            return 1;
        }
        std::memcpy(value.data(), *field, length);
        bytes.insert(bytes.end(), value.begin(), value.end());
    }
    bytes.insert(bytes.end(), 256, '\0');
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "persiandate_duckdb_metadata: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
