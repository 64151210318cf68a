-- Device-event database "orvbe": the raw taps of the check-in devices, one table for check-ins
-- and one for check-outs. The devices write them; the image database's functions mark a tap as
-- linked (beichk/beochk non-empty) once it became part of an attendance record. Identical taps
-- may arrive twice, so there is no key.

create table bein (
  mid      varchar(20) not null,
  beihcode varchar(20) not null,
  beinal   varchar(8) not null,
  beidcode varchar(20),
  beinpic  bytea,
  beintime timestamp,
  beichk   varchar(10)
);
-- the taps of a branch's day (card list, change dialog) and month (unlinked taps)
create index bein_branch_day on bein (mid, beihcode, beinal, beidcode);

create table beout (
  mid      varchar(20) not null,
  beohcode varchar(20) not null,
  beonal   varchar(8) not null,
  beidcode varchar(20),
  beoutpic bytea,
  beouttime timestamp,
  beochk   varchar(10)
);
create index beout_branch_day on beout (mid, beohcode, beonal, beidcode);
