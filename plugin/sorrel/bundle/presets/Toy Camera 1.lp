<?xml version="1.0" encoding="UTF-8"?>
<Marlow2_preset>
  <filter name="OrlenLensDistortion"/>
  <filter name="NewFilmType">
    <parameter name="filmTypePresets" value="6" valueType="int"/>
  </filter>
  <filter name="OrlenLensVignette"/>
  <group name="general">
    <key name="name" type="string" value="Toy Camera 1"/>
    <key name="tags" type="string_array">
      <string value="Toy Camera"/>
    </key>
  </group>
</Marlow2_preset>
