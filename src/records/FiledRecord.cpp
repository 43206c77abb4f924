/*
 * Runs the by-key, list and insert statements of a category or subcategory form, choosing the
 * shared or per-account text by the scope in force.
 */
#include "FiledRecord.h"

namespace brindlet {

void FiledRecord::readByKey() {
    Statement& row = sql_.row.classSlots.init.use(database_, forScope(sql_.readShared, sql_.readScoped));
    takeCreationRead(row, stepScopedRead(row));
}

Statement FiledRecord::listQuery(Database* db, const Sql& sql, int accountParameters, const std::string* last) {
    const bool shared = inSharedScope();
    Statement query(db, forScope(sql.listShared, sql.listScoped));
    if (!shared) bindCurrentAccount(query, accountParameters);
    // Shared texts take no account, so `last` is parameter 1; after two account parameters it is
    // 3, as in the subcategory lists.
    if (last) query.bindText(shared ? 1 : accountParameters + 1, *last);
    return query;
}

InsertResult FiledRecord::insert(Database* db, const char* table, const Sql& sql, const std::string& parameter,
                                 const char* what) {
    Statement& insert = sql.row.classSlots.insert.prepareAgain(db, sql.insert);
    insert.bindText(1, parameter);
    return insertedKey(db, table, insert, stepOnce(insert), what);
}

} // namespace brindlet
