/*
 * Turns a LibraryBackup into one compact JSON object and back. Encoding renders each part to text
 * by itself and passes the pieces to orderedObject, which keeps the key order. Decoding parses
 * once and reads by key, so the order of the input does not matter. A failed check leaves by
 * exception, so no partly filled backup is returned.
 */
#include "library/backup/LibraryBackup.hpp"

#include "library/backup/LibraryBackupFiles.hpp"
#include "library/records/LibraryRecordCoding.hpp"
#include "platform/JsonEncoder.hpp"

namespace glyphmere {

namespace coding = LibraryRecordCoding;

std::string LibraryBackup::encoded() const {
    std::vector<std::pair<std::string_view, std::string>> members{
        {"version", JsonEncoder::encodeCompact(Json(version))},
        {"library", JsonEncoder::encodeCompact(Json(library))},
        {"pro", JsonEncoder::encodeCompact(Json(pro))},
        {"spaces", JsonEncoder::encodeCompact(spaces)},
    };
    if (vuveZir) members.emplace_back("vuveZir", JsonEncoder::encodeCompact(*vuveZir));
    return LibraryBackupFiles::orderedObject(members);
}

LibraryBackup LibraryBackup::decode(std::string_view bytes) {
    const Json json = JsonCoding::parse(bytes, "backup");
    coding::requireObject(json, "backup");
    LibraryBackup backup;
    backup.version = coding::integer(coding::member(json, "version"), "version");
    backup.library = coding::member(json, "library").get<SavedLibrary>();
    backup.pro = coding::member(json, "pro").get<ProState>();
    // Copied first and checked on the next line: a list or number here throws, and the local
    // backup is dropped with it.
    backup.spaces = coding::member(json, "spaces");
    coding::requireObject(backup.spaces, "spaces");
    if (const Json* vuveZir = coding::optionalMember(json, "vuveZir")) {
        coding::requireObject(*vuveZir, "vuveZir");
        backup.vuveZir = *vuveZir;
    }
    return backup;
}

}  // namespace glyphmere
