-- Central database "orvbase": the servers, the members and where their data lives, the login
-- log, the notices and the check-in devices. Business dates are varchar(8) YYYYMMDD ('' = none),
-- moments are timestamps without time zone, flags and codes are short varchar.

-- One row per application server (keyed by its host name) and one per image-server year
-- ("YYYY": photos of that year and later, up to the next year row).
create table serverinfo (
  appdomain   varchar(100) not null primary key,
  dbaddress   varchar(100),
  bedbaddress varchar(100)
);

-- Members (businesses). The member database keeps a copy of the same shape.
create table inmember (
  inmid      varchar(10) not null primary key,
  inrpw      varchar(20),
  inname     varchar(50),
  inphone    varchar(20),
  inonal     varchar(8) default '',
  inserver   varchar(100),
  inemail    varchar(40),
  ininal     varchar(8),
  iniregtime timestamp,
  inbigo1    varchar(1)
);
create index inmember_inserver on inmember (inserver);

-- Login log: written with a positional insert of these five columns in this order, so no
-- further column may come before them. Not unique on purpose: two clients logging in at the
-- same moment must not fail the second login.
create table logdata (
  logdate varchar(8) not null,
  logmid  varchar(20) not null,
  loguid  varchar(20) not null,
  logip   varchar(45),
  logtime varchar(5)
);
create index logdata_day on logdata (logdate, logmid, loguid);

create table notice (
  program varchar(20) not null,
  ntdate  varchar(8) not null,
  ntno    varchar(2) not null,
  ntedate varchar(8),
  ntdesc  varchar(4000),
  primary key (program, ntdate, ntno)
);

-- Check-in devices, registered before they are sold. An assigned device is found by serial and
-- business number, a released one by business number, major and minor.
create table bsetting (
  serial   varchar(8) not null,
  hno      varchar(12) not null,
  major    varchar(10),
  minor    varchar(10),
  mid      varchar(20) default '',
  ename    varchar(50) default '',
  hcode    varchar(20) default '',
  hname    varchar(20) default '',
  regdate2 timestamp,
  primary key (serial, hno)
);
create index bsetting_branch on bsetting (mid, hcode);
create index bsetting_device on bsetting (hno, major, minor);
