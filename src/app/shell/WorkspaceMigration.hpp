#pragma once

namespace glyphmere {

// Registers the Spaces and Dizivadevu Vodazi side of the store migration: decoding of their
// documents with their own record types, and the check's fixture documents.
void installWorkspaceMigration();

}  // namespace glyphmere
