// Which hyphen letters a compound's junctions require, and the rebuilt word they give.
#include "lexdata/hyphenation.h"

#include <array>

#include "common/text.h"

namespace vin {
namespace {

// Clusters between dots; the doubled dots only separate groups.
constexpr std::string_view kImpermissibleClusters[] = {
    ".bb.bc.bf.bx.bk.bp.bs.bt.cb.cc.cd.cg.cx.cj.cs.cv.cz..dc.dd.df.dx.dk.dp.ds.dt.fb.fd.ff.fg.fj."
    "fv.fz.",
    ".gc.gf.gg.gx.gk.gp.gs.gt.jc.jf.jx.jj.jk.jp.js.jt.jz..kb.kd.kg.kx.kj.kk.kv.kz.",
    ".ll.mm.mz.nn.pb.pd.pg.pj.pp.pv.pz..rr.sb.sc.sd.sg.sj.ss.sv.sz.",
    ".tb.td.tg.tj.tt.tv.tz.vc.vf.vx.vk.vp.vs.vt.vv..xb.xc.xd.xg.xx.xj.xk.xv.xz.",
    ".zc.zf.zx.zj.zk.zp.zs.zt.zz..ndj.ndz.ntc.nts.",
};

constexpr std::string_view kPermissibleInitials =
    ".bl.br.cf.ck.cl.cm.cn.cp.cr.ct.dj.dr.dz.fl.fr.gl.gr.jb.jd.jg.jm.jv.kl.kr.ml.mr.pl.pr.sf.sk.sl."
    "sm.sn.sp.sr.st.tc.tr.ts.vl.vr.xl.xr.zb.zd.zg.zm.zv.";

// The clusters of a table as a set: two-letter clusters in a 26 x 26 map, the few longer ones
// listed. Built at compile time; a cluster is in the set exactly when ".cluster." stands in the
// table's text.
struct ClusterSet {
  std::array<bool, 26 * 26> pairs{};
  std::array<std::string_view, 8> longer{};
  size_t longerCount = 0;
};

constexpr bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

template <size_t N>
constexpr ClusterSet MakeClusterSet(const std::string_view (&tables)[N]) {
  ClusterSet set;
  for (std::string_view table : tables) {
    size_t start = 0;
    while (start < table.size()) {
      size_t end = table.find('.', start);
      if (end == std::string_view::npos) end = table.size();
      std::string_view entry = table.substr(start, end - start);
      if (entry.size() == 2) {
        set.pairs[static_cast<size_t>((entry[0] - 'a') * 26 + (entry[1] - 'a'))] = true;
      } else if (!entry.empty()) {
        set.longer[set.longerCount++] = entry;
      }
      start = end + 1;
    }
  }
  return set;
}

constexpr std::string_view kPermissibleInitialTables[] = {kPermissibleInitials};
constexpr ClusterSet kImpermissibleSet = MakeClusterSet(kImpermissibleClusters);
constexpr ClusterSet kPermissibleInitialSet = MakeClusterSet(kPermissibleInitialTables);

bool inTable(const ClusterSet& set, std::string_view cluster) {
  if (cluster.size() == 2) {
    if (!IsLetter(cluster[0]) || !IsLetter(cluster[1])) return false;
    return set.pairs[static_cast<size_t>((cluster[0] - 'a') * 26 + (cluster[1] - 'a'))];
  }
  for (size_t i = 0; i < set.longerCount; ++i) {
    if (set.longer[i] == cluster) return true;
  }
  return false;
}

std::string_view lettersAt(std::string_view form, size_t at, size_t count) {
  if (at >= form.size()) return {};
  return form.substr(at, count);
}

// The few letters around a junction that the cluster tables are asked about.
struct Junction {
  char letters[3] = {};
  size_t size = 0;
  Junction& add(std::string_view more) {
    for (char c : more) {
      if (size < sizeof letters) letters[size++] = c;
    }
    return *this;
  }
  std::string_view view() const { return std::string_view(letters, size); }
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Equal with a to z taken as A to Z, as the upper-cased texts compare.
bool SameUpperCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

}  // namespace

bool isPermissibleInitial(std::string_view pair) { return inTable(kPermissibleInitialSet, pair); }

bool isImpermissibleCluster(std::string_view cluster) {
  return inTable(kImpermissibleSet, cluster);
}

bool checkHyphenation(std::string_view word, const FormPiece* forms, size_t count) {
  if (count == 0) return false;
  if (count > kMaxSegments) count = kMaxSegments;
  size_t n = count;
  uint8_t last = forms[n - 1].shape;
  // A compound never ends in a form that needed a y after it.
  if (last == kShapeCVC || last == kShapeCVCC || last == kShapeCCVC) return false;

  char hyphen[kMaxSegments] = {};  // 0: none
  for (size_t i = 0; i + 1 < n; ++i) {
    std::string_view form = forms[i].form;
    std::string_view next = forms[i + 1].form;
    switch (forms[i].shape) {
      case kShapeCVC: {
        Junction pair;
        pair.add(lettersAt(form, 2, 1)).add(lettersAt(next, 0, 1));
        Junction triple = pair;
        triple.add(lettersAt(next, 1, 1));
        if (isImpermissibleCluster(pair.view()) || isImpermissibleCluster(triple.view())) {
          hyphen[i] = 'y';
        }
        break;
      }
      case kShapeCVV:
      case kShapeCVhV:
        // Only a leading CVV or CV'V form needs a hyphen, lest it fall off as a structure word.
        if (i == 0 && (n > 2 || forms[1].shape != kShapeCCV)) {
          hyphen[i] = (!next.empty() && next[0] == 'r') ? 'n' : 'r';
        }
        break;
      case kShapeCVCC:
      case kShapeCCVC:
        hyphen[i] = 'y';
        break;
      default:
        break;
    }
  }

  // A word starting with a chain of CVC forms that could be read as a name or a root predicate
  // plus prefix takes a y after the first form.
  if (forms[0].shape == kShapeCVC) {
    bool decided = false;
    bool succeeds = false;
    for (size_t i = 0; i + 1 < n && !decided; ++i) {
      if (forms[i].shape != kShapeCVC) {
        decided = true;
      } else if (i >= 1 && hyphen[i] == 'y') {
        decided = true;
        succeeds = true;
      } else {
        Junction pair;
        pair.add(lettersAt(forms[i].form, 2, 1)).add(lettersAt(forms[i + 1].form, 0, 1));
        if (!isPermissibleInitial(pair.view())) decided = true;
      }
    }
    if (!decided) {
      succeeds = last == kShapeCVCCV && isPermissibleInitial(lettersAt(forms[n - 1].form, 2, 2));
    }
    if (succeeds) hyphen[0] = 'y';
  }

  FixedText<kRebuiltWordCapacity> rebuilt;
  for (size_t i = 0; i < n; ++i) {
    rebuilt.append(forms[i].form);
    if (i + 1 < n && hyphen[i] != 0) rebuilt.append(std::string_view(&hyphen[i], 1));
  }
  return SameUpperCase(word, rebuilt.view());
}

}  // namespace vin
