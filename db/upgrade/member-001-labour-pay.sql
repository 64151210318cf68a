-- Brings an existing member database to the Labour Standards Act pay: the branch settings, the
-- holiday list, the minimum wage table and the pay rows' statutory parts. Safe to run again.
alter table inpayconf
  add column if not exists infive       varchar(1) default '0',
  add column if not exists inilhal      varchar(1) default '1',
  add column if not exists inmonthhours integer default 209;

create table if not exists inholiday (
  inmid   varchar(20) not null,
  inhcode varchar(20) not null,
  inhdate varchar(8) not null,
  inhname varchar(50),
  primary key (inmid, inhcode, inhdate)
);

create table if not exists inminwage (
  mwdate   varchar(8) not null primary key,
  mwkum    numeric(15,0) not null,
  mwsource varchar(200)
);

alter table inpay
  add column if not exists instdrate   numeric(15,2),
  add column if not exists inovmin     integer,
  add column if not exists innightmin  integer,
  add column if not exists inholimin   integer,
  add column if not exists inholiovmin integer,
  add column if not exists inovkum     numeric(15,0),
  add column if not exists innightkum  numeric(15,0),
  add column if not exists inholikum   numeric(15,0),
  add column if not exists injuhumin   integer,
  add column if not exists injuhukum   numeric(15,0),
  add column if not exists incalcnote  varchar(200);
