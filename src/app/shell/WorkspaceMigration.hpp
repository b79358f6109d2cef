#pragma once

namespace glyphmere {

// Registers the Spaces and Dizivadevu Vodazi side of the store migration: decoding of their
// documents with their own record types, the check's fixture documents, and flushing and
// blocking the live stores around a migration.
void installWorkspaceMigration();

}  // namespace glyphmere
