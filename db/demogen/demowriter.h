// Turns the demo's staff and attendance into the four data files (central.sql, member.sql,
// device.sql, image.sql) and the credentials note. Each file empties the tables it fills before
// filling them, inside one transaction (a large staff's attendance records in several), so loading it
// again gives the same rows.
#pragma once

#include <QDate>
#include <QString>

class DemoAttendance;
class DemoPhotos;
class DemoRandom;
class DemoStaff;

struct DemoHosts {
    QString baseServer, memberServer, dbHost;
};

class DemoWriter {
public:
    static inline const QString kMemberId = QStringLiteral("DEMO");
    static inline const QString kMemberPassword = QStringLiteral("demo1234");

    DemoWriter(DemoRandom& random, const DemoHosts& hosts, const QDate& today, const DemoStaff& staff,
               const DemoAttendance& attendance, const DemoPhotos& photos);

    QString centralSql();
    QString memberSql();
    QString deviceSql();
    QString imageSql();
    QString credentials() const;

private:
    QString header(const QString& database, const QString& tables) const;
    QString day(const QDate& d) const;
    QString members() const;
    QString branchesSql() const;
    QString employeesSql() const;
    QString settingsSql() const;
    QString recordsSql();
    QString requestsSql() const;

    DemoRandom& m_random;
    DemoHosts m_hosts;
    QDate m_today;
    const DemoStaff& m_staff;
    const DemoAttendance& m_attendance;
    const DemoPhotos& m_photos;
};
