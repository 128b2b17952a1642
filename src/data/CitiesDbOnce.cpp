/*
 * Opens the city database at the first get() and keeps it until close() or destruction.
 */
#include "CitiesDbOnce.h"

#include "CitiesDb.h"

CitiesDbOnce::CitiesDbOnce() = default;
CitiesDbOnce::~CitiesDbOnce() = default;

CitiesDb& CitiesDbOnce::get()
{
    if (!m_db)
        m_db = std::make_unique<CitiesDb>();
    return *m_db;
}

void CitiesDbOnce::close()
{
    m_db.reset();
}
