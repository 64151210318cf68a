-- A member database ("orvmember" here): branches, employees, attendance, requests, the branch
-- settings, pay rows and the two reference tables. Conventions: business dates varchar(8)
-- YYYYMMDD ('' = none), moments timestamp without time zone, money numeric(15,0), option sets
-- fixed-length varchar flag strings of "0"/"1". Member ids, branch codes and employee numbers
-- are varchar(20)/varchar(20)/varchar(12) wherever they appear, so joins compare like with like.

-- The member's copy of its central row (same shape as in orvbase).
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

create table inhcode (
  mid      varchar(20) not null,
  hcode    varchar(20) not null,
  hname    varchar(20),
  hupw     varchar(20),
  hman     varchar(20),
  howner   varchar(15),
  hno      varchar(12),
  hitem    varchar(15),
  hstatus  varchar(15),
  htel     varchar(13),
  hphone   varchar(13),
  hinal    varchar(8),
  honal    varchar(8),
  hzipcode varchar(7),
  haddr1   varchar(100),
  haddr2   varchar(100),
  hchk     varchar(1),
  hversion varchar(1),
  hmail    varchar(40),
  status   varchar(1),
  hregtime timestamp,
  primary key (mid, hcode)
);
create index inhcode_hno on inhcode (hno);

create table inmast (
  inmid       varchar(20) not null,
  inhcode     varchar(20) not null,
  inswno      varchar(12) not null,
  inidcode    varchar(20) default '',
  inname      varchar(20),
  inename     varchar(20),
  injuno      varchar(14),
  inbirth     varchar(8),
  ingender    varchar(1),
  inforeigner varchar(1),
  inzipcode   varchar(7),
  inaddr1     varchar(100),
  inaddr2     varchar(100),
  inbank      varchar(15),
  inbankno    varchar(30),
  inphone     varchar(15),
  ininal      varchar(8),
  inonal      varchar(8),
  inpname     varchar(40),
  indname     varchar(40),
  inrfcard    varchar(8),
  inbigo1     varchar(128),
  inbigo2     varchar(128),
  inbigo3     varchar(128),
  inbigo4     varchar(128),
  inbigo5     varchar(128),
  inpic       bytea,
  inpicchk    varchar(1) default '0',
  primary key (inmid, inhcode, inswno)
);
-- Card and identification-code lookups: the register's duplicate check (any member) and the
-- image database's tap linking (member and branch).
create index inmast_rfcard on inmast (inrfcard);
create index inmast_idcode on inmast (inmid, inhcode, inidcode);

create table inmastwork (
  inmid     varchar(20) not null,
  inhcode   varchar(20) not null,
  inswno    varchar(12) not null,
  inidcode  varchar(20) default '',
  inmgubun  varchar(1),
  inmoney   numeric(15,0),
  inpaygubn varchar(1),
  inbuinwon integer,
  indgubun  varchar(1),
  indate    varchar(7),
  inworkt   varchar(5),
  inrestt   varchar(5),
  insudangt varchar(5),
  ingongt   varchar(5),
  ininsurt  varchar(4),
  intaxt    varchar(2),
  primary key (inmid, inhcode, inswno)
);
create index inmastwork_idcode on inmastwork (inidcode);

-- Attendance records. inseq is the record's number within the employee's day; the trigger
-- below assigns it, so whatever an insert supplies is replaced.
create table ininout (
  inmid        varchar(20) not null,
  inhcode      varchar(20) not null,
  inswno       varchar(12) not null,
  inidcode     varchar(20),
  innal        varchar(8) not null,
  inseq        integer not null,
  inintime     timestamp,
  inouttime    timestamp,
  ininregdate  timestamp,
  ininupdate   timestamp,
  inoutregdate timestamp,
  inoutupdate  timestamp,
  inchk        varchar(1),
  inip         varchar(19),
  inmacaddr    varchar(64),
  inlat        varchar(64),
  inlng        varchar(64),
  inbigo1      varchar(128),
  inbigo2      varchar(128),
  inbigo3      varchar(128),
  inbigo4      varchar(128),
  inbigo5      varchar(128),
  inintimew    timestamp,
  inouttimew   timestamp,
  inwreguid    varchar(20),
  ininwregdate timestamp,
  inwupuid     varchar(20),
  ininwupdate  timestamp,
  -- member/branch/employee/day is the key's prefix: one employee's days and months
  primary key (inmid, inhcode, inswno, innal, inseq)
);
-- a branch's day (daily screens, today's attendees) and month (prefix of innal)
create index ininout_branch_day on ininout (inmid, inhcode, innal);

-- One more than the day's highest number. The advisory lock on the four key parts makes a
-- concurrent insert for the same employee and day wait until this transaction ends, so it then
-- sees this row (each statement of a read-committed transaction takes a new snapshot) and the
-- primary key never has to refuse a number. Different employees or days do not wait.
create function ininout_assign_inseq() returns trigger
language plpgsql as $$
begin
  perform pg_advisory_xact_lock(
    hashtextextended(concat_ws(chr(31), 'ininout', new.inmid, new.inhcode, new.inswno, new.innal), 0));
  select coalesce(max(i.inseq), 0) + 1 into new.inseq
    from ininout i
   where i.inmid = new.inmid and i.inhcode = new.inhcode
     and i.inswno = new.inswno and i.innal = new.innal;
  return new;
end $$;

create trigger ininout_inseq before insert on ininout
  for each row execute function ininout_assign_inseq();

create table inworkapprove (
  inwmid        varchar(20) not null,
  inwhcode      varchar(20) not null,
  inwswno       varchar(12) not null,
  inwidcode     varchar(20),
  inwseq        integer not null,
  inwdate       varchar(8) not null,
  inwgubn       varchar(1),
  inwgubn1      varchar(1),
  inwdate1      varchar(8),
  inwdate2      varchar(8),
  inwtime1      varchar(4),
  inwtime2      varchar(4),
  inwchangetime timestamp,
  inwtext       varchar(1000),
  inwpname      varchar(40),
  inwdname      varchar(40),
  inwedate      varchar(8),
  inwreturntext varchar(1000),
  inwreuser     varchar(20),
  inwredate     timestamp,
  primary key (inwmid, inwhcode, inwswno, inwseq, inwdate)
);
-- the request list (member and request date) and the month's approved requests (start day)
create index inworkapprove_date on inworkapprove (inwmid, inwdate);
create index inworkapprove_start on inworkapprove (inwmid, inwhcode, inwdate1);

-- Working-time settings: five work periods and five rest periods as hour/minute numbers.
create table intimeconf (
  inmid   varchar(20) not null,
  inhcode varchar(20) not null,
  inhour1 integer, inmin1 integer, outhour1 integer, outmin1 integer,
  rshour1 integer, rsmin1 integer, rehour1 integer, remin1 integer,
  inhour2 integer, inmin2 integer, outhour2 integer, outmin2 integer,
  rshour2 integer, rsmin2 integer, rehour2 integer, remin2 integer,
  inhour3 integer, inmin3 integer, outhour3 integer, outmin3 integer,
  rshour3 integer, rsmin3 integer, rehour3 integer, remin3 integer,
  inhour4 integer, inmin4 integer, outhour4 integer, outmin4 integer,
  rshour4 integer, rsmin4 integer, rehour4 integer, remin4 integer,
  inhour5 integer, inmin5 integer, outhour5 integer, outmin5 integer,
  rshour5 integer, rsmin5 integer, rehour5 integer, remin5 integer,
  regdate    timestamp,
  regid      varchar(20),
  modifydate timestamp,
  modifyid   varchar(20),
  primary key (inmid, inhcode)
);

-- Company pay settings: five allowances with their tax class, five deductions.
create table inpayconf (
  inmid     varchar(20) not null,
  inhcode   varchar(20) not null,
  insuname1 varchar(50), insuname2 varchar(50), insuname3 varchar(50),
  insuname4 varchar(50), insuname5 varchar(50),
  insuchk1  varchar(1), insuchk2 varchar(1), insuchk3 varchar(1),
  insuchk4  varchar(1), insuchk5 varchar(1),
  ingoname1 varchar(50), ingoname2 varchar(50), ingoname3 varchar(50),
  ingoname4 varchar(50), ingoname5 varchar(50),
  regdate    timestamp,
  regid      varchar(20),
  modifydate timestamp,
  modifyid   varchar(20),
  -- Labour Standards Act settings: '1' when the branch regularly employs five or more (the
  -- overtime, night and holiday premiums apply), '1' when a monthly salary is pro-rated for an
  -- employee hired or leaving inside the pay period, and the monthly hours a salary is divided
  -- by for the ordinary hourly wage.
  infive       varchar(1) default '0',
  inilhal      varchar(1) default '1',
  inmonthhours integer default 209,
  primary key (inmid, inhcode)
);

-- Public holidays of a branch: "MMDD" recurs every year, "YYYYMMDD" is one date (lunar and
-- substitute holidays). A branch without rows counts the fixed-date ones.
create table inholiday (
  inmid   varchar(20) not null,
  inhcode varchar(20) not null,
  inhdate varchar(8) not null,
  inhname varchar(50),
  primary key (inmid, inhcode, inhdate)
);

-- Minimum hourly wage in force from mwdate (YYYYMMDD), loaded from db/reference/minwage.csv.
create table inminwage (
  mwdate   varchar(8) not null primary key,
  mwkum    numeric(15,0) not null,
  mwsource varchar(200)
);

-- Pay rows. The key's prefix member/branch/pay date/cycle is the pay screens' access path.
create table inpay (
  inmid       varchar(20) not null,
  inhcode     varchar(20) not null,
  inpaynal    varchar(8) not null,
  inswno      varchar(12) not null,
  inmgubun    varchar(1),
  inpaygubn   varchar(1) not null,
  inpayoption varchar(30) default '',
  inpaynalop1 varchar(8),
  inpaynalop2 varchar(8),
  inkum       numeric(15,0),
  inkumsum    numeric(15,0),
  inworkday   varchar(20),
  inworktime  varchar(20),
  inworkweek  numeric(22,2),
  inworkckum  numeric(15,0),
  inwksudang  varchar(2),
  insu1 numeric(15,0), insu2 numeric(15,0), insu3 numeric(15,0),
  insu4 numeric(15,0), insu5 numeric(15,0),
  ingo1 numeric(15,0), ingo2 numeric(15,0), ingo3 numeric(15,0),
  ingo4 numeric(15,0), ingo5 numeric(15,0),
  ininsh   numeric(15,0),
  ininsnp  numeric(15,0),
  ininso   numeric(15,0),
  ininse   numeric(15,0),
  inintax  numeric(15,0),
  inintax1 numeric(15,0),
  intotkum numeric(15,0),
  inremark varchar(100),
  -- The expected amount's statutory parts: the ordinary hourly wage, minutes by kind (holiday
  -- minutes: the first 8 hours of a day, then beyond), the premiums and the weekly paid holiday
  -- (its paid minutes and amount), and the calculation's notes (pro-rating, warnings).
  instdrate   numeric(15,2),
  inovmin     integer,
  innightmin  integer,
  inholimin   integer,
  inholiovmin integer,
  inovkum     numeric(15,0),
  innightkum  numeric(15,0),
  inholikum   numeric(15,0),
  injuhumin   integer,
  injuhukum   numeric(15,0),
  incalcnote  varchar(200),
  primary key (inmid, inhcode, inpaynal, inpaygubn, inswno)
);
-- the personal pay inquiry: one employee's rows over time
create index inpay_employee on inpay (inmid, inhcode, inswno, inpaynal);

-- Reference tables, loaded once from db/reference/*.csv with \copy ... csv header: the column
-- order is the files' order. thkumk's last bracket ends at the sentinel 9,999,999,999.
create table intax (
  tdate varchar(8) not null, tseq integer not null,
  tgkumk numeric(15,0), thkumk numeric(15,0),
  tkumk1 numeric(15,0), tkumk2 numeric(15,0), tkumk3 numeric(15,0), tkumk4 numeric(15,0),
  tkumk5 numeric(15,0), tkumk6 numeric(15,0), tkumk7 numeric(15,0), tkumk8 numeric(15,0),
  tkumk9 numeric(15,0), tkumk10 numeric(15,0), tkumk11 numeric(15,0),
  tkkumk numeric(15,0), tkrate1 numeric(7,3), tkrate2 numeric(7,3), tkijun varchar(1),
  primary key (tdate, tseq));
create index intax_bracket on intax (tdate, tgkumk);

create table boyuntax (
  bygubn varchar(1) not null, bydate varchar(8) not null, bycode varchar(10),
  bygkumk numeric(15,0), byhkumk numeric(15,0), bypkumk numeric(15,0), bybkumk numeric(15,0),
  byekumk numeric(15,0), byrate1 numeric(7,3), byrate2 numeric(7,3), byrate3 numeric(7,3),
  primary key (bygubn, bydate));
