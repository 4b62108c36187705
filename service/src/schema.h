#pragma once

#include <functional>

class Connection;
class Store;

// Brings the database to the newest schema in one transaction. When the file was empty,
// `fillNewDatabase` runs inside that same transaction, so a failed first start leaves an
// empty file that the next start fills again.
void migrateSchema(Store& store, const std::function<void(Connection&)>& fillNewDatabase);
